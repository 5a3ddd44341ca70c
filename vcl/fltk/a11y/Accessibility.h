#pragma once
// The faces' side of accessibility: each call records what assistive technology
// is to know and, once the module runs, passes it on. Until then nothing but
// the record is paid for.
#include <string>

#include "vcl/fltk/a11y/Registry.h"

namespace vcl::fltk::a11y {

// Named by its label unless `name` says otherwise.
void Add(Fl_Widget& widget, Role role, const std::string& name = {});
void Remove(Fl_Widget& widget);
void Describe(Fl_Widget& widget, const std::string& description);
void Moved(Fl_Widget& widget);
// For a widget's handle(): reports a focus it took or lost, and returns `handled`.
int ReportFocus(Fl_Widget& widget, int event, int handled);
void Opening(Fl_Window& window);
void Closed(Fl_Window& window);

// Loads the module once the program's first frame is out; a missing module,
// NO_AT_BRIDGE=1 or no session bus leave the program as it is.
void FirstFrameShown();

}  // namespace vcl::fltk::a11y
