/*
 * Declares the handle through which the core drives an FLTK push button, with the widget class
 * only forward declared so that includers need no FLTK headers.
 */
#pragma once
#include <memory>

#include "vcl/Widgets.h"

class Fl_Widget;

namespace vcl {
class TControl;
}

namespace vcl::fltk {

// A push button: one FLTK button, which this handle owns.
class FltkButtonHandle : public ControlHandle {
 public:
  explicit FltkButtonHandle(TControl& button);
  ~FltkButtonHandle() override;
  // The destructor deletes the widget, so a copy would delete it twice.
  FltkButtonHandle(const FltkButtonHandle&) = delete;
  FltkButtonHandle& operator=(const FltkButtonHandle&) = delete;

  void SetBounds(const Bounds& bounds) override;
  void SetCaption(const std::string& caption) override;
  void SetFont(const TFont& font) override;
  void SetDescription(const std::string& description) override;

  Fl_Widget& Widget() const { return *widget_; }

 private:
  Fl_Widget* widget_;
};

}  // namespace vcl::fltk
