#pragma once
// The one way a test waits: for a state, within a bound, looking again after each
// pause. The bounds are for hangs only, never a claim about speed: each is what the
// slowest run with every core busy needed, and more.
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

using namespace std::chrono_literals;

// A state a running program reaches by itself: a window drawn, a bell, a turn, an exit.
constexpr std::chrono::milliseconds kPatience = 10s;
// A call into another program under Wine, a window manager taking over the screen,
// a soak's event among a hundred thousand with every core busy.
constexpr std::chrono::milliseconds kLongPatience = 60s;
// A program's start under Wine or on a desktop, its libraries loaded first.
constexpr std::chrono::milliseconds kStartPatience = 120s;

// Gets the time left, returns within it: pumps a game's messages, reads events.
using Pause = std::function<void(std::chrono::milliseconds)>;

inline void SleepAWhile(std::chrono::milliseconds left) {
  std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(left, 5ms));
}

// Looks at `done` until it holds, pausing between looks; false if `limit` came first.
// For states with no event to wait on, `pause` may only sleep.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit,
                    const Pause& pause = SleepAWhile) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left <= 0ms) return false;
    pause(left);
  }
}
