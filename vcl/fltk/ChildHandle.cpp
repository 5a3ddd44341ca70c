/*
 * Passes a control's bounds, caption, font and description on to its FLTK widget, and keeps the
 * accessibility layer told of moves and of the widget's end.
 */
#include "vcl/fltk/ChildHandle.h"

#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include "vcl/fltk/Toolkit.h"
#include "vcl/fltk/a11y/Accessibility.h"

namespace vcl::fltk {

ChildHandle::ChildHandle(Fl_Widget* widget) : widget_(widget) {}

ChildHandle::~ChildHandle() {
  // Must come before the delete, since it is handed the widget itself.
  a11y::Remove(*widget_);
  delete widget_;
}

void ChildHandle::SetBounds(const Bounds& bounds) {
  widget_->resize(bounds.left, bounds.top, bounds.width, bounds.height);
  // The whole window, so that the place the widget left is painted over too; there is none until
  // the widget has been put in one.
  if (Fl_Window* window = widget_->window()) window->redraw();
  a11y::Moved(*widget_);
}

void ChildHandle::SetCaption(const std::string& caption) {
  widget_->copy_label(caption.c_str());
  widget_->redraw_label();
}

void ChildHandle::SetFont(const TFont& font) {
  widget_->labelfont(toolkit::FaceOf(font));
  widget_->labelsize(toolkit::PixelSizeOf(font));
  widget_->labelcolor(toolkit::ColorOf(font.Color));
  widget_->redraw_label();
}

void ChildHandle::SetDescription(const std::string& description) {
  a11y::Describe(*widget_, description);
}

}  // namespace vcl::fltk
