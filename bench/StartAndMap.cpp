/*
 * Starts a program, takes screen reports until its first window is mapped, and later ends it in up
 * to three steps of rising force.
 */
#include "StartAndMap.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using namespace std::chrono_literals;

ChildProcess Launch(const std::vector<std::string>& argv, bool keepOutput,
                    const Environment& environment) {
  try {
    return ChildProcess(argv, environment, keepOutput ? Streams::Inherited : Streams::Discarded);
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "%s\n", error.what());
    std::exit(2);
  }
}

std::optional<Shown> StartAndMap(ScreenWatch& screen, const std::vector<std::string>& argv,
                                 bool keepOutput, const Environment& environment) {
  ChildProcess program = Launch(argv, keepOutput, environment);
  screen.TimeFrom(program.StartedAt());
  // The deadline is fixed from the program's start, so other reports on the way don't extend the
  // 20 s.
  while (const auto seen = screen.Next(program.StartedAt() + 20s))
    if (seen->kind == Seen::Mapped) return Shown{std::move(program), *seen};
  std::fprintf(stderr, "%s mapped no window within 20 s\n", argv[0].c_str());
  return std::nullopt;
}

static void AskToClose(Display* display, Window window) {
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = window;
  message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  message.xclient.format = 32;
  message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  message.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server sends this to the client that created the window.
  XSendEvent(display, window, False, NoEventMask, &message);
  // Xlib buffers requests; unflushed, the message could still be waiting here while Close waits
  // for the exit.
  XFlush(display);
}

void Close(Display* display, Window window, ChildProcess& program) {
  AskToClose(display, window);
  if (program.WaitForExit(3s)) return;
  std::fprintf(stderr, "%s; disconnecting it\n", program.Ending().c_str());
  XKillClient(display, window);
  XFlush(display);
  if (!program.WaitForExit(3s)) {
    program.Signal(SIGKILL);
    // If all three waits run out, Close has taken about 9 s.
    program.WaitForExit(3s);
  }
}
