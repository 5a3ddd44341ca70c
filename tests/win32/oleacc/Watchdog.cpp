/*
 * Bounds calls that block on the game: a thread sleeps until the armed step's deadline and then
 * ends the game's process. Steps reach the watchdog through one global pointer, and share its
 * state under mutex_, with changed_ waking the thread at each change. The step's own destructor
 * reports the failure, once its call has returned.
 */
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <iostream>
#include <utility>

#include "support/Waiting.h"

namespace oleacctest {
namespace {

// After the game is ended, how long its calls have to return before the test gives up
// on its own process: a bound even if Wine left a call waiting on a dead peer.
constexpr auto kUnblockPatience = kPatience;

Watchdog* watching = nullptr;

}  // namespace

Watchdog::Watchdog(HANDLE game) : game_(game) {
  watching = this;
  thread_ = std::thread([this] { Watch(); });
}

Watchdog::~Watchdog() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
  watching = nullptr;
}

void Watchdog::Watch() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (!armed_) {
      changed_.wait(lock);
      continue;
    }
    changed_.wait_until(lock, deadline_);
    // A wake may also mean that the step ended or another began, so the state is checked again.
    if (!armed_ || std::chrono::steady_clock::now() < deadline_) continue;
    fired_ = true;
    TerminateProcess(game_, 3);
    const std::string what = what_;
    // A new step may arm before this thread wakes, leaving armed_ true; a count gone from 4 to 5
    // still shows that the blocked call returned.
    const unsigned long long fired = steps_;
    if (changed_.wait_for(lock, kUnblockPatience,
                          [&] { return !armed_ || steps_ != fired || stopping_; }))
      continue;
    std::cerr << "gave up waiting for " << what << ": the game was ended, and the call into it"
              << " still did not return; the test ends here\n";
    std::cerr.flush();
    TerminateProcess(GetCurrentProcess(), 3);
  }
}

Watchdog::Step::Step(const std::string& what, std::chrono::milliseconds bound) {
  if (watching == nullptr) return;
  {
    const std::lock_guard lock(watching->mutex_);
    // An outer step is armed: its name and deadline stand, and this one's destructor will do
    // nothing.
    if (watching->armed_) return;
    watching->armed_ = outermost_ = true;
    ++watching->steps_;
    watching->what_ = what;
    watching->deadline_ = std::chrono::steady_clock::now() + bound;
  }
  watching->changed_.notify_all();
}

Watchdog::Step::~Step() {
  if (!outermost_ || watching == nullptr) return;
  bool fired = false;
  std::string what;
  {
    const std::lock_guard lock(watching->mutex_);
    watching->armed_ = false;
    // Cleared here so that the next step does not report this one's timeout.
    fired = std::exchange(watching->fired_, false);
    what = watching->what_;
  }
  watching->changed_.notify_all();
  if (fired)
    ADD_FAILURE() << "gave up waiting for " << what << ": the game did not answer in time,"
                  << " so it was ended";
}

}  // namespace oleacctest
