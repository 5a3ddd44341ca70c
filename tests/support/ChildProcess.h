#pragma once
// A program a test or a benchmark starts and ends itself, by its id: run with the
// environment changed as asked, waited for within a bound, and killed if it still
// runs when its owner goes.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Names to set, or with nullopt to unset, in the program's environment.
using Environment = std::map<std::string, std::optional<std::string>>;

// Where the program's stdout and stderr go.
enum class Streams {
  Kept,       // to files of their own, read by Output() and Errors()
  Discarded,  // to /dev/null
  Inherited,  // where ours go
};

class ChildProcess {
 public:
  // argv[0] is looked for on PATH unless it holds a slash. `handedOver`, unless -1,
  // is a descriptor of ours that the program gets as its descriptor 3. Throws
  // std::runtime_error if the program cannot be started.
  explicit ChildProcess(const std::vector<std::string>& argv, const Environment& environment = {},
                        Streams streams = Streams::Kept, int handedOver = -1);
  ~ChildProcess();
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // Just before the exec.
  std::chrono::steady_clock::time_point StartedAt() const { return startedAt_; }

  bool Running();
  // Its wait status once it has ended, or nullopt if it still runs after `limit`.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);
  // How it ended, or that it still ran when the last wait ran out, naming the
  // program: for a test's message.
  std::string Ending() const;
  void Signal(int signal);
  // Asks it to end (SIGTERM) and waits, then kills it if it has not.
  void Stop();

  // What it wrote so far, with Streams::Kept.
  std::string Output() const;
  std::string Errors() const;

 private:
  std::string name_;
  pid_t pid_ = -1;
  int pidfd_ = -1;
  std::chrono::steady_clock::time_point startedAt_;
  std::optional<int> status_;
  std::chrono::milliseconds waited_{0};
  std::string output_, errors_;  // the files
};

// Whether a program of this name is found on PATH.
bool OnPath(const std::string& program);
