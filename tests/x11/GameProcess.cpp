/*
 * Runs the built game as a child process with a changed environment and its stderr on a pipe.
 * Running reaps the child without blocking and stores the wait status, so later calls and the
 * destructor go by status_ instead of waiting again. WaitForExit sleeps on a pidfd, and Errors
 * adds whatever the pipe holds to the text gathered so far.
 */
#include "x11/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace x11test {

GameProcess::GameProcess(std::map<std::string, std::optional<std::string>> environment) {
  // Made before the fork: the child only execs.
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (!environment.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : environment)
    if (value) entries.push_back(name + "=" + *value);
  std::vector<char*> envp;
  // These pointers reach into the strings of entries, which must stay unchanged until execve.
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  char* const argv[] = {const_cast<char*>(ZUMBEL_BINARY), nullptr};

  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(pipeEnds[1], STDERR_FILENO);
    execve(ZUMBEL_BINARY, argv, envp.data());
    _exit(127);
  }
  // With the parent's copy of the write end closed, read can report end of file once the game has
  // gone.
  close(pipeEnds[1]);
  errors_ = pipeEnds[0];
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  if (pidfd_ < 0) throw std::runtime_error("pidfd_open failed");
}

GameProcess::~GameProcess() {
  if (!status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(pidfd_);
  close(errors_);
}

bool GameProcess::Running() {
  if (status_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  status_ = status;
  return false;
}

std::optional<int> GameProcess::WaitForExit(std::chrono::milliseconds limit) {
  pollfd ended{pidfd_, POLLIN, 0};
  if (Running() && poll(&ended, 1, static_cast<int>(limit.count())) > 0) Running();
  return status_;
}

std::string GameProcess::Errors() {
  char buffer[4096];
  ssize_t got = 0;
  pollfd ready{errors_, POLLIN, 0};
  // The zero timeout keeps read from blocking while a running game is silent.
  while (poll(&ready, 1, 0) > 0 && (got = read(errors_, buffer, sizeof buffer)) > 0)
    errorText_.append(buffer, static_cast<std::size_t>(got));
  return errorText_;
}

}  // namespace x11test
