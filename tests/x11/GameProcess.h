#pragma once
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>

#include "x11/XSession.h"

namespace x11test {

// The built game, run as a program of its own. Its stderr is kept for the test;
// it is killed if the test ends while it still runs.
class GameProcess {
 public:
  // `environment` overrides the test's own: a value of nullopt unsets the name.
  explicit GameProcess(std::map<std::string, std::optional<std::string>> environment = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Running();
  // The wait status once it has ended, or nullopt if it still runs after `limit`.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit = kPatience);
  // What it wrote on stderr, complete once it has ended.
  std::string Errors();

 private:
  pid_t pid_ = -1;
  int pidfd_ = -1;
  int errors_ = -1;
  std::optional<int> status_;
  std::string errorText_;
};

}  // namespace x11test
