#pragma once
#include <memory>

#include "vcl/Widgets.h"

class Fl_Widget;

namespace vcl::fltk {

// A control inside a window: one FLTK widget, which this handle owns.
class ChildHandle : public ControlHandle {
 public:
  explicit ChildHandle(Fl_Widget* widget);
  ~ChildHandle() override;

  void SetBounds(const Bounds& bounds) override;
  void SetCaption(const std::string& caption) override;
  void SetFont(const TFont& font) override;
  void SetDescription(const std::string& description) override;

  Fl_Widget& Widget() const { return *widget_; }

 private:
  Fl_Widget* widget_;
};

}  // namespace vcl::fltk
