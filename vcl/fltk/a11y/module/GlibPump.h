#pragma once
// GLib's default main context, served from FLTK's loop: its sources' file
// descriptors and next timeout wake FLTK's wait, and every pass of the loop
// (also a modal box's own) dispatches what is ready. No GLib loop runs.
namespace vcl::fltk::a11y {

void PumpGlibFromFltk();

}  // namespace vcl::fltk::a11y
