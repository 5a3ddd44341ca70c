#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Widgets.h"

class Fl_Widget;

namespace vcl {
class TForm;
}

namespace vcl::fltk {

class FormWindow;

// The form's own window: one FLTK top-level window, which this handle owns.
class FltkWindowHandle : public WindowHandle {
 public:
  explicit FltkWindowHandle(TForm& form);
  ~FltkWindowHandle() override;

  FrameExtents Frame() const override;
  void SetBounds(const Bounds& outer) override;
  void SetCaption(const std::string& caption) override;

  void SetColor(TColor color) override;
  void SetMinSize(std::int32_t width, std::int32_t height) override;
  void Adopt(ControlHandle& child) override;
  void Release(ControlHandle& child) override;
  void SetTabOrder(const std::vector<ControlHandle*>& children) override;
  void Show() override;
  bool Visible() const override;

 private:
  bool IsFrameless() const;

  // On the map notice FLTK asks the server where the window went, two round
  // trips. With no window manager it went where it was put, so FLTK is spared
  // the first notice; the window is already shown as far as FLTK is concerned.
  static int SkipFirstMapNotice(void* event, void* handle);

  static Fl_Widget& WidgetOf(ControlHandle& child);
  void ApplyMinSize();

  // FLTK writes the caption's UTF-8 bytes into WM_NAME as if they were Latin-1,
  // so tools that read only that property would show "jÃ¡tÃ©k". Xlib encodes it
  // properly: as Latin-1 where it fits, as compound text where it does not.
  void NameWindowForOldTools();

  // The program connects before it builds a form; a desktop of a benchmark's
  // or a test's that shows nothing never does.
  static FrameExtents FrameOfTheDesktop();

  bool skippingMapNotice_ = false;
  std::unique_ptr<FormWindow> window_;
  std::int32_t minWidth_ = 0, minHeight_ = 0;
};

}  // namespace vcl::fltk
