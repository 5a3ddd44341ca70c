#pragma once
// One start of a program, timed to its first complete frame: the last change to
// the screen before 300 ms of stillness; and, in the same start, before 400 ms.
#include <optional>
#include <string>
#include <vector>

#include "StartAndMap.h"
#include "ScreenWatch.h"

struct Start {
  double mappedMs, frameMs, cpuMs;  // from the exec; CPU time is the program's own
  double stillerFrameMs;            // the frame's end after 400 ms of stillness
};

// Starts the program, waits for its first complete frame, calls `atFrame` with
// its process id, then closes it.
std::optional<Start> TimeStart(ScreenWatch& screen, const std::vector<std::string>& argv,
                               bool keepOutput, const Environment& environment = {},
                               void (*atFrame)(pid_t, void*) = nullptr, void* context = nullptr);

// Closes the window as a window manager would and lets the screen settle.
void CloseAndSettle(ScreenWatch& screen, Shown& shown);
