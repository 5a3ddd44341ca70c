#pragma once
// A helper program of the test's own (a bus, a client, a screen reader), run with
// the test's environment changed as asked; what it prints goes to a file the test
// reads while it runs. It is killed if the test ends while it still runs.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace a11ytest {

// Names to set, or with nullopt to unset, in a child's environment.
using Environment = std::map<std::string, std::optional<std::string>>;

class Process {
 public:
  Process(const std::vector<std::string>& argv, const Environment& environment);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Pid() const { return pid_; }
  // The wait status once it has ended, or nullopt if it still runs after `limit`.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);
  // Asks it to end (SIGTERM) and waits, then kills it if it has not.
  void Stop();
  // Its stdout and stderr so far.
  std::string Output() const;

 private:
  pid_t pid_ = -1;
  int pidfd_ = -1;
  std::optional<int> status_;
  std::string output_;  // the file
};

// A folder of the test's own, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string Write(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

}  // namespace a11ytest
