/*
 * Starts child processes with posix_spawn and sees to their end: an X server on a display of its
 * own, and programs run against a display with their output caught in temporary files. Both
 * constructors describe the child's descriptors, hand them to Spawn and keep the pid. From then on
 * the object owns the child and must reap it once, after which the pid may belong to another
 * process; `pid_` set to -1 in the server and `status_` in a program record that this has
 * happened.
 */
#include "wm/Processes.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace wmtest {
namespace {

using namespace std::chrono_literals;

// Finds argv[0] on the PATH and starts it with this process's environment, in which the entries of
// `extraEnv` replace those of the same name. Throws if the child cannot be started.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
            posix_spawn_file_actions_t* files) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  auto replaced = [&](const std::string& entry) {
    // The compared prefix includes the equals sign, so "DISPLAY=:5" replaces DISPLAY but leaves a
    // variable such as DISPLAY_NAME alone.
    for (const std::string& extra : extraEnv)
      if (entry.starts_with(extra.substr(0, extra.find('=') + 1))) return true;
    return false;
  };
  std::vector<std::string> envStrings;
  for (char** e = environ; *e != nullptr; ++e)
    if (!replaced(*e)) envStrings.emplace_back(*e);
  envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> env;
  // The pointers are taken once the list is complete, since a growing vector moves its strings and
  // would leave them dangling.
  for (std::string& entry : envStrings) env.push_back(entry.data());
  env.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], files, nullptr, args.data(), env.data()) != 0)
    throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

std::string TempFile(const char* what) {
  std::string name = std::string("/tmp/zumbel-") + what + "-XXXXXX";
  // mkstemp writes the chosen name over the X's and creates the file, so the name is taken from
  // here on. The descriptor is closed because the child opens the file by name.
  const int fd = mkstemp(name.data());
  if (fd < 0) throw std::runtime_error("cannot make a file in /tmp");
  close(fd);
  return name;
}

std::string Contents(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

PrivateXServer::PrivateXServer() {
  // Servers started at the same moment may pick the same display; the one that
  // loses ends at once without a number, and another is started.
  for (int attempt = 0; attempt < 20 && display_.empty(); ++attempt) {
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy made as descriptor 3 does not
    // inherit the flag and is the one the server writes to.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeFds[1], 3);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    // -noreset: the server stays up when its last client leaves.
    pid_ = Spawn({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-noreset", "-screen", "0",
                  "1280x1024x24"},
                 {}, &files);
    posix_spawn_file_actions_destroy(&files);
    // While this process held the write end, the read below would never see the end of the pipe if
    // the server died without a number.
    close(pipeFds[1]);
    std::string number;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    // The newline proves that the number is complete: "97" and a newline give ":97", while a pipe
    // that ends early leaves another last character, and the next attempt follows.
    if (c == '\n' && !number.empty())
      display_ = ":" + number;
    else
      Stop(SIGKILL);
  }
  if (display_.empty()) throw std::runtime_error("Xvfb did not start");
}

PrivateXServer::~PrivateXServer() { Stop(SIGTERM); }

// Waits without a limit until the server has ended. A second call does nothing, so the destructor
// may follow an explicit Stop.
void PrivateXServer::Stop(int signal) {
  if (pid_ < 0) return;
  kill(pid_, signal);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

Program::Program(const std::vector<std::string>& argv, const std::string& display)
    : out_(TempFile("out")), err_(TempFile("err")) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // The file exists already from TempFile, so it is opened without O_CREAT.
  posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_TRUNC, 0);
  pid_ = Spawn(argv, {"DISPLAY=" + display}, &files);
  posix_spawn_file_actions_destroy(&files);
}

Program::~Program() {
  // With a status the child has been reaped and its pid may be in use again, so it must not be
  // signalled.
  if (!status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  unlink(out_.c_str());
  unlink(err_.c_str());
}

// Returns the status in wait form, or nullopt if the program still runs when the time is up. The
// status is kept, so later calls return it at once.
std::optional<int> Program::Wait(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!status_) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = status;
    } else {
      // Checked after waitpid, so even a wait of 0 seconds looks at the child once.
      if (std::chrono::steady_clock::now() > deadline) break;
      std::this_thread::sleep_for(5ms);
    }
  }
  return status_;
}

// Reads the file afresh at each call, so while the program runs it gives what has been written so
// far.
std::string Program::Stdout() const { return Contents(out_); }
std::string Program::Stderr() const { return Contents(err_); }

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  // An unset PATH is treated as empty: there is no directory to try and the answer is false.
  std::stringstream dirs(path != nullptr ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

}  // namespace wmtest
