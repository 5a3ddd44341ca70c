#pragma once
#include <string>

#include "vcl/Widgets.h"

namespace vcl::web {

// A control as an element of the page: a <button> placed in its window's client area.
class WebButtonHandle : public ControlHandle {
 public:
  explicit WebButtonHandle(TControl& control);
  ~WebButtonHandle() override;
  WebButtonHandle(const WebButtonHandle&) = delete;
  WebButtonHandle& operator=(const WebButtonHandle&) = delete;

  void SetBounds(const Bounds& bounds) override;
  void SetCaption(const std::string& caption) override;
  void SetFont(const TFont& font) override;
  void SetDescription(const std::string& description) override;

  int Element() const { return element_; }

 private:
  int element_;
};

}  // namespace vcl::web
