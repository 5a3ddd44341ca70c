#pragma once
// Starting a program and waiting for it to end, with the moment of its start.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "ScreenWatch.h"

struct Launched {
  pid_t pid;
  Clock::time_point at;  // just before the exec
};

// NAME=VALUE entries that replace the benchmark's own for the program.
using Environment = std::vector<std::string>;

// Ends the benchmark if the program cannot be started. Its output goes to
// /dev/null unless `keepOutput`: peers chatter about missing desktop services.
Launched Launch(const std::vector<std::string>& argv, bool keepOutput,
                const Environment& environment = {});

struct Shown {
  Launched program;
  Seen window;  // its first top-level window, as it was mapped
};

// Starts the program and waits up to 20 s for its first top-level window; kills
// it if none comes.
std::optional<Shown> StartAndMap(ScreenWatch& screen, const std::vector<std::string>& argv,
                                 bool keepOutput, const Environment& environment = {});

// Whether the program ended within `wait`; reaps it if so.
bool Ended(pid_t pid, Clock::duration wait);

void Kill(pid_t pid);

// Asks the window to close as a window manager would (WM_DELETE_WINDOW), then
// cuts its client off the server, then kills it, until it has ended.
void Close(Display* display, Window window, pid_t pid);
