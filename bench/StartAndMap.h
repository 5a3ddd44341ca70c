#pragma once
// Starting a program and waiting for its first window, and closing it again.
#include <optional>
#include <string>
#include <vector>

#include "../tests/support/ChildProcess.h"
#include "ScreenWatch.h"

// Ends the benchmark if the program cannot be started. Its output goes nowhere
// unless `keepOutput`: peers chatter about missing desktop services.
ChildProcess Launch(const std::vector<std::string>& argv, bool keepOutput,
                    const Environment& environment = {});

struct Shown {
  ChildProcess program;
  Seen window;  // its first top-level window, as it was mapped
};

// Starts the program and waits up to 20 s for its first top-level window; kills
// it if none comes.
std::optional<Shown> StartAndMap(ScreenWatch& screen, const std::vector<std::string>& argv,
                                 bool keepOutput, const Environment& environment = {});

// Asks the window to close as a window manager would (WM_DELETE_WINDOW), then
// cuts its client off the server, then kills it, until it has ended.
void Close(Display* display, Window window, ChildProcess& program);
