/*
 * Runs a helper program with stdout and stderr joined in one temporary file, and makes throwaway
 * folders. The constructor forks and opens a pidfd, which WaitForExit polls. The first successful
 * wait reaps the child and fills status_; from then on Stop and the destructor send no signal,
 * since the kernel may reuse the pid.
 */
#include "a11y/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace a11ytest {

Process::Process(const std::vector<std::string>& argv, const Environment& environment) {
  char name[] = "/tmp/zumbel-a11y-output.XXXXXX";
  const int file = mkostemp(name, O_CLOEXEC);
  if (file < 0) throw std::runtime_error("cannot make a file in /tmp");
  output_ = name;

  // Made before the fork: the child only execs.
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // An inherited entry is dropped when the map holds its name, so "LANG=C" is looked up as
    // "LANG"; a set name then appears once and a nullopt one not at all.
    if (!environment.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [key, value] : environment)
    if (value) entries.push_back(key + "=" + *value);
  std::vector<char*> envp;
  // These pointers reach into the strings of entries, which must not grow or change before the
  // execve.
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(file, STDOUT_FILENO);
    dup2(file, STDERR_FILENO);
    execve(args[0], args.data(), envp.data());
    // Reached only if execve fails; _exit keeps the child from flushing stdio buffers copied from
    // the test or running its exit handlers.
    _exit(127);
  }
  close(file);
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  if (pidfd_ < 0) throw std::runtime_error("pidfd_open failed");
}

Process::~Process() {
  if (!status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(pidfd_);
  unlink(output_.c_str());
}

std::optional<int> Process::WaitForExit(std::chrono::milliseconds limit) {
  if (status_) return status_;
  // A pidfd turns readable when its process ends, which gives the wait a time limit that waitpid
  // lacks.
  pollfd ended{pidfd_, POLLIN, 0};
  if (poll(&ended, 1, static_cast<int>(limit.count())) > 0) {
    int status = 0;
    if (waitpid(pid_, &status, 0) == pid_) status_ = status;
  }
  return status_;
}

void Process::Stop() {
  if (status_) return;
  kill(pid_, SIGTERM);
  if (!WaitForExit(std::chrono::seconds(10))) {
    kill(pid_, SIGKILL);
    WaitForExit(std::chrono::seconds(10));
  }
}

std::string Process::Output() const {
  std::ifstream in(output_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TempDir::TempDir() {
  char name[] = "/tmp/zumbel-a11y.XXXXXX";
  if (mkdtemp(name) == nullptr) throw std::runtime_error("cannot make a folder in /tmp");
  path_ = name;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports a failed removal without throwing out of a destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& text) const {
  const std::string path = path_ + "/" + name;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
  return path;
}

}  // namespace a11ytest
