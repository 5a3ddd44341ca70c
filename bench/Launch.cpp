/*
 * Starts programs, waits for their first window and sees them ended. Launch spawns a child and
 * notes the time; StartAndMap builds on it and takes reports from the ScreenWatch until a window
 * is mapped. Close goes through ever harder ways of ending the child, with Ended as the wait after
 * each and Kill as the last resort. Ended and Kill also reap the child, so its process id must not
 * be used once either has done so.
 */
#include "Launch.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

// Builds the child's environment: inherited entries first, without those whose name is also in
// `environment`, then the new ones. With "LANG=C" given, an inherited "LANG=de_DE" is left out, so
// no name appears in both parts.
std::vector<std::string> Merged(const Environment& environment) {
  std::vector<std::string> entries;
  const auto named = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool replaced = false;
    for (const std::string& own : environment) replaced = replaced || named(own) == named(text);
    if (!replaced) entries.push_back(text);
  }
  entries.insert(entries.end(), environment.begin(), environment.end());
  return entries;
}

}  // namespace

Launched Launch(const std::vector<std::string>& argv, bool keepOutput,
                const Environment& environment) {
  std::vector<std::string> entries = Merged(environment);
  std::vector<char*> envp;
  // These pointers lead into `entries`, which must stay alive and unchanged until the spawn.
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!keepOutput) {
    // The order matters: stdout is opened on /dev/null first, then stderr is made a copy of it.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  // Taken right before the spawn, so the spawn's own cost counts towards the start-up time.
  const auto at = Clock::now();
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error code instead of setting errno.
  if (error != 0) {
    std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(error));
    std::exit(2);
  }
  return {pid, at};
}

std::optional<Shown> StartAndMap(ScreenWatch& screen, const std::vector<std::string>& argv,
                                 bool keepOutput, const Environment& environment) {
  const Launched program = Launch(argv, keepOutput, environment);
  screen.TimeFrom(program.at);
  // The deadline is fixed at the start, so a program that keeps drawing without mapping a window
  // cannot extend it. Reports of other kinds are taken and dropped.
  while (const auto seen = screen.Next(program.at + std::chrono::seconds(20)))
    if (seen->kind == Seen::Mapped) return Shown{program, *seen};
  std::fprintf(stderr, "%s mapped no window within 20 s\n", argv[0].c_str());
  Kill(program.pid);
  return std::nullopt;
}

bool Ended(pid_t pid, Clock::duration wait) {
  // A pidfd becomes readable when the process ends, so the wait needs no polling.
  const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  // Without a pidfd there is no wait, just the single check below.
  if (handle >= 0) {
    pollfd ended{handle, POLLIN, 0};
    poll(&ended, 1,
         static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()));
    close(handle);
  }
  // Asks without blocking, whether poll saw the end or timed out; a child still running gives 0
  // and so false.
  return waitpid(pid, nullptr, WNOHANG) == pid;
}

void Kill(pid_t pid) {
  kill(pid, SIGKILL);
  // Blocks until the child is gone, so no zombie stays behind.
  waitpid(pid, nullptr, 0);
}

static void AskToClose(Display* display, Window window) {
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = window;
  message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  message.xclient.format = 32;
  message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  message.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server sends the message to the client that created the window.
  XSendEvent(display, window, False, NoEventMask, &message);
  // Xlib only buffers requests; without the flush the message could sit here while Close waits.
  XFlush(display);
}

void Close(Display* display, Window window, pid_t pid) {
  using namespace std::chrono_literals;
  AskToClose(display, window);
  // Each of the two gentler ways gets 3 s, so a stubborn program is killed after about 6 s.
  if (Ended(pid, 3s)) return;
  std::fprintf(stderr, "pid %d ignored WM_DELETE_WINDOW; disconnecting it\n", pid);
  XKillClient(display, window);
  XFlush(display);
  if (!Ended(pid, 3s)) Kill(pid);
}
