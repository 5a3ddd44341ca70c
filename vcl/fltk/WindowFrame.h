#pragma once
// The frame the window manager puts around a top-level window, asked of it
// before the window is first shown (EWMH: _NET_REQUEST_FRAME_EXTENTS, answered
// in _NET_FRAME_EXTENTS).
#include <X11/Xlib.h>

#include "vcl/Widgets.h"

namespace vcl::fltk {

// Sends the questions about the window manager that need no answer yet; they
// come back with the replies the display's opening waits for anyway. Needs the
// atoms of the manager's hints in Xlib's cache.
void AskForWindowManager(Display* display);

// The frame a new top-level window will get: none without a window manager,
// the manager's answer, or, from a manager that gives none within a short
// while, the classic frame the designs were drawn against. Asked once. With no
// display open (a desktop that shows nothing is in use) the classic frame.
FrameExtents FrameOfNewWindows(Display* display);

}  // namespace vcl::fltk
