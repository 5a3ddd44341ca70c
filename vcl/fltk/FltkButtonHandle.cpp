#include "vcl/fltk/FltkButtonHandle.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>

#include "vcl/Control.h"
#include "vcl/fltk/Toolkit.h"
#include "vcl/fltk/a11y/Accessibility.h"

namespace vcl::fltk {
namespace {

class PushButton : public Fl_Button {
 public:
  explicit PushButton(TControl& control) : Fl_Button(0, 0, 0, 0) {
    user_data(&control);
    callback([](Fl_Widget* widget, void*) {
      static_cast<TControl*>(widget->user_data())->Click();
    });
    when(FL_WHEN_RELEASE);
  }

  // FLTK's button takes any mouse button and, of the keys, Space only; a desktop
  // push button takes the first mouse button only, and Enter as well as Space.
  int handle(int event) override {
    if (event == FL_PUSH && Fl::event_button() != FL_LEFT_MOUSE) return 0;
    if (event == FL_KEYBOARD && Fl::focus() == this && IsEnter(Fl::event_key()) &&
        !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
      do_callback();
      return 1;
    }
    return a11y::ReportFocus(*this, event, Fl_Button::handle(event));
  }

 private:
  static bool IsEnter(int key) { return key == FL_Enter || key == FL_KP_Enter; }
};

}  // namespace

FltkButtonHandle::FltkButtonHandle(TControl& button) {
  Fl_Group::current(nullptr);  // the layer, not FLTK's open group, decides the parent
  widget_ = new PushButton(button);
  a11y::Add(*widget_, a11y::Role::kPushButton);
}

FltkButtonHandle::~FltkButtonHandle() {
  a11y::Remove(*widget_);
  delete widget_;
}

void FltkButtonHandle::SetBounds(const Bounds& bounds) {
  widget_->resize(bounds.left, bounds.top, bounds.width, bounds.height);
  if (Fl_Window* window = widget_->window()) window->redraw();
  a11y::Moved(*widget_);
}

void FltkButtonHandle::SetCaption(const std::string& caption) {
  widget_->copy_label(caption.c_str());
  widget_->redraw_label();
}

void FltkButtonHandle::SetFont(const TFont& font) {
  widget_->labelfont(FaceOf(font));
  widget_->labelsize(EmPixels(font));
  widget_->labelcolor(ColorOf(font.Color));
  widget_->redraw_label();
}

void FltkButtonHandle::SetDescription(const std::string& description) {
  a11y::Describe(*widget_, description);
}

}  // namespace vcl::fltk
