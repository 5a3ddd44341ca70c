#pragma once
// Processes a test starts and ends itself, by their ids: an X server of its own,
// and programs run on it with their output kept for the test's messages.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace wmtest {

// Xvfb on a free display it picks itself (-displayfd), loopback only.
class PrivateXServer {
 public:
  PrivateXServer();
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  const std::string& Display() const { return display_; }
  // Ends the server with `signal` and waits for it to go.
  void Stop(int signal);

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class Program {
 public:
  // Runs `argv` with DISPLAY set to `display`; stdout and stderr go to files.
  Program(const std::vector<std::string>& argv, const std::string& display);
  ~Program();  // ends it with SIGKILL if it still runs
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Its wait status once it has ended, or nothing if it still runs after `seconds`.
  std::optional<int> Wait(double seconds);
  std::string Stdout() const;
  std::string Stderr() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string out_, err_;  // the files
};

bool OnPath(const std::string& program);

}  // namespace wmtest
