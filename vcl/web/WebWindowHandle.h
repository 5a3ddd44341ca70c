#pragma once
#include <string>
#include <vector>

#include "vcl/Widgets.h"

namespace vcl::web {

// The browser window as the form's window: the page's title and a caption line
// above the client area, which is the rest of the viewport, at least the
// form's minimum. Where the window is and how big is the browser's to say.
class WebWindowHandle : public WindowHandle {
 public:
  explicit WebWindowHandle(TForm& form);
  WebWindowHandle(const WebWindowHandle&) = delete;
  WebWindowHandle& operator=(const WebWindowHandle&) = delete;

  void SetBounds(const Bounds& bounds) override;
  void SetCaption(const std::string& caption) override;
  FrameExtents Frame() const override;
  void SetColor(TColor color) override;
  void SetMinSize(std::int32_t width, std::int32_t height) override;
  void Adopt(ControlHandle& child) override;
  void Release(ControlHandle& child) override;
  void SetTabOrder(const std::vector<ControlHandle*>& children) override;
  void Show() override;
  bool Visible() const override;

 private:
  int element_;
  bool shown_ = false;
};

}  // namespace vcl::web
