/*
 * Starts a program with a changed environment and redirected streams, waits for it, signals it and
 * reads back what it wrote. The constructor spawns the process and opens a pidfd, which
 * WaitForExit polls. Running collects the exit status, and once status_ is set no method signals
 * or waits for the pid again. The destructor kills a child that has not been collected and removes
 * the temporary files, so an object owns its process, descriptor and files, and moving hands them
 * on.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Waiting.h"

extern char** environ;

namespace {

using namespace std::chrono;

std::string TempFile(const std::string& program, const char* stream) {
  // Without a slash rfind gives npos, and npos + 1 is 0, so the whole name is kept;
  // "/usr/bin/xterm" becomes "xterm".
  const std::string base = program.substr(program.rfind('/') + 1);
  std::string name = "/tmp/zumbel-" + base + "-" + stream + ".XXXXXX";
  // mkostemp creates the file and fills in the X's. The descriptor is closed again because the
  // child opens the file by its name.
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot make a file in /tmp");
  close(fd);
  return name;
}

std::string Contents(const std::string& file) {
  // No path means that the stream was not kept.
  if (file.empty()) return "";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Ours, less the names `environment` sets or unsets, plus those it sets.
std::vector<std::string> Merged(const Environment& environment) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (!environment.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : environment)
    if (value) entries.push_back(name + "=" + *value);
  return entries;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Environment& environment,
                           Streams streams, int handedOver)
    : name_(argv.at(0)) {
  // envp holds pointers into these strings, so the vector must stay unchanged and alive until the
  // spawn. Both pointer arrays end in null, as exec expects.
  std::vector<std::string> entries = Merged(environment);
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (streams == Streams::Kept) {
    output_ = TempFile(name_, "out");
    errors_ = TempFile(name_, "err");
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_.c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_.c_str(), O_WRONLY, 0);
  } else if (streams == Streams::Discarded) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // File actions run in the order added: stdout has to point at /dev/null before stderr is made
    // a copy of it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  // The child finds the descriptor under the fixed number 3, whatever its number is here.
  if (handedOver >= 0) posix_spawn_file_actions_adddup2(&actions, handedOver, 3);
  startedAt_ = steady_clock::now();
  // posix_spawnp returns the error number itself and does not report through errno.
  const int error = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + name_ + ": " + std::strerror(error));
  }
  // Readable once the program has ended, so a wait for it needs no polling.
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  if (pidfd_ < 0) throw std::runtime_error("pidfd_open failed for " + name_);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : name_(std::move(other.name_)),
      pid_(other.pid_),
      pidfd_(other.pidfd_),
      startedAt_(other.startedAt_),
      status_(other.status_),
      waited_(other.waited_),
      output_(std::move(other.output_)),
      errors_(std::move(other.errors_)) {
  // The source's destructor still runs, so it must be left with no process to kill, no descriptor
  // to close and no files to delete.
  other.pid_ = -1;
  other.pidfd_ = -1;
  other.output_.clear();
  other.errors_.clear();
}

ChildProcess::~ChildProcess() {
  // SIGKILL cannot be caught, so the waitpid that follows comes to an end and leaves no zombie.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (pidfd_ >= 0) close(pidfd_);
  if (!output_.empty()) unlink(output_.c_str());
  if (!errors_.empty()) unlink(errors_.c_str());
}

bool ChildProcess::Running() {
  if (status_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  // A child can be collected just once, so its status is kept for later calls.
  status_ = status;
  return false;
}

// Returns empty if the program outlasts the limit. Running is asked before the time is checked, so
// a limit of 0 still notices a program that has ended. The limit is remembered for the text of
// Ending.
std::optional<int> ChildProcess::WaitForExit(milliseconds limit) {
  waited_ = limit;
  const auto deadline = steady_clock::now() + limit;
  pollfd ended{pidfd_, POLLIN, 0};
  while (Running()) {
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) break;
    poll(&ended, 1, static_cast<int>(left));
  }
  return status_;
}

std::string ChildProcess::Ending() const {
  if (!status_) return name_ + " still ran after " + std::to_string(waited_.count()) + " ms";
  if (WIFEXITED(*status_)) return name_ + " exited with " + std::to_string(WEXITSTATUS(*status_));
  return name_ + " was ended by signal " + std::to_string(WTERMSIG(*status_)) +
         (WCOREDUMP(*status_) ? ", with a core" : "");
}

void ChildProcess::Signal(int signal) {
  // After the child is collected, the system may give its pid to another process, which must not
  // be hit.
  if (!status_) kill(pid_, signal);
}

// Asks politely first and kills only if that brings no end within kPatience, so it waits at most
// twice that long.
void ChildProcess::Stop() {
  Signal(SIGTERM);
  if (!WaitForExit(kPatience)) {
    Signal(SIGKILL);
    WaitForExit(kPatience);
  }
}

std::string ChildProcess::Output() const { return Contents(output_); }
std::string ChildProcess::Errors() const { return Contents(errors_); }

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  // An unset PATH is read as empty and finds nothing.
  std::stringstream folders(path != nullptr ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':'))
    if (access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}
