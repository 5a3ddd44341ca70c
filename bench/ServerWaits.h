#pragma once
// How many times a program waits on the X server from its exec to its first
// complete frame, counted by the xwaits library preloaded into it: a count of
// round trips, the same on every run.
#include <optional>
#include <string>
#include <vector>

#include "ScreenWatch.h"

std::optional<int> ServerWaits(ScreenWatch& screen, const std::vector<std::string>& argv,
                               const std::string& xwaitsLibrary);
