#pragma once
#include <chrono>
#include <functional>
#include <thread>

// Looks at `done` again every few milliseconds until it holds; false if `limit`
// came first. For states with no event to wait on: a file's contents, a bus name,
// a window's parent, a free pointer.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}
