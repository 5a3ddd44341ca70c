#pragma once
// Opening the display for FLTK without the round trips the game has no use for.
#include <X11/Xlib.h>

namespace vcl::fltk {

// fl_open_display(display) (in FLTK 1.4, fl_x11_use_display first), with FLTK's
// atoms asked for in one request and no input method: the game takes no text, and
// FLTK reads keys without one.
void OpenDisplay(Display* display);

}  // namespace vcl::fltk
