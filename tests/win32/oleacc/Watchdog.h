#pragma once
// A call into the game's process (a sent WM_GETOBJECT, a marshalled IAccessible call)
// waits for as long as the game takes to answer, with no bound of its own; under Wine,
// with the cores busy, one never returned. The watchdog ends the game when a step runs
// past its bound, which makes the blocked call return, and the step's test fails with
// what it waited for.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace oleacctest {

class Watchdog {
 public:
  explicit Watchdog(HANDLE game);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // One step that may block on the game: the outermost names what is waited for.
  class Step {
   public:
    Step(const std::string& what, std::chrono::milliseconds bound);
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    bool outermost_ = false;
  };

 private:
  void Watch();

  HANDLE game_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  std::string what_;
  std::chrono::steady_clock::time_point deadline_;
  bool armed_ = false;
  bool fired_ = false;  // the game was ended for the step now armed
  unsigned long long steps_ = 0;  // outermost steps armed so far
  std::thread thread_;
};

}  // namespace oleacctest
