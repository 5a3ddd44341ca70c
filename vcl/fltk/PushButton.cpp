#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>

#include "vcl/Control.h"
#include "vcl/fltk/ChildHandle.h"
#include "vcl/fltk/a11y/Accessibility.h"

namespace vcl {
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
    return fltk::a11y::ReportFocus(*this, event, Fl_Button::handle(event));
  }

 private:
  static bool IsEnter(int key) { return key == FL_Enter || key == FL_KP_Enter; }
};

}  // namespace

std::unique_ptr<ControlHandle> NewButtonHandle(TControl& button) {
  Fl_Group::current(nullptr);  // the layer, not FLTK's open group, decides the parent
  auto* widget = new PushButton(button);
  fltk::a11y::Add(*widget, fltk::a11y::Role::kPushButton);
  return std::make_unique<fltk::ChildHandle>(widget);
}

}  // namespace vcl
