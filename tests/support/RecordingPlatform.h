#pragma once
#include <string>
#include <vector>

#include "vcl/Widgets.h"

// The widget set of the display-free tests: no toolkit, only a log of what the
// core asks of each control's handle, so the order of a turn's writes shows.
namespace vcl::recording {

// The frame its windows report: the classic one, which the design was drawn against.
constexpr FrameExtents kFrame = kClassicFrame;
constexpr int kFrameWidth = kFrame.left + kFrame.right;
constexpr int kFrameHeight = kFrame.top + kFrame.bottom;

// "<name> bounds <left> <top> <width> <height>", "<name> caption <text>",
// "<name> description <text>",
// "<name> font <name> <height>", "<name> shown", ... oldest first.
std::vector<std::string>& Calls();

// The calls of one kind, as "<name> <values>".
std::vector<std::string> CallsOf(const std::string& kind);

}  // namespace vcl::recording
