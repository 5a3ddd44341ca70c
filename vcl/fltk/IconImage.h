#pragma once
// The window icon from its XPM resource.
#include <FL/Fl_RGB_Image.H>

#include <memory>

namespace vcl::fltk {

// The image FLTK's own conversion of the pixmap gives, pixel for pixel. Colours
// written as #RRGGBB are read here: FLTK would ask Xlib, whose colour management
// starts with two round trips to the server. Other colour names go to FLTK.
std::unique_ptr<Fl_RGB_Image> IconImage(const char* const* xpm);

}  // namespace vcl::fltk
