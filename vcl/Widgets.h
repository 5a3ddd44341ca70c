#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Graphics.h"
#include "vcl/Saturate.h"

namespace vcl {

class TControl;
class TForm;

struct Bounds {
  std::int32_t left, top, width, height;
  bool operator==(const Bounds&) const = default;
};

// What the window system draws around a window's client area.
struct FrameExtents {
  std::int32_t left, top, right, bottom;
};

// The frame the designs were drawn against: a 4-pixel border all round and a
// 19-pixel title bar.
inline constexpr FrameExtents kClassicFrame{4, 23, 4, 4};

struct ClientSize {
  std::int32_t width, height;
};

// For a toolkit that limits a window's client area: what a minimum outer size
// leaves inside `frame`. Never below 0, which is still no limit.
constexpr ClientSize MinClientSize(std::int32_t width, std::int32_t height,
                                   const FrameExtents& frame) {
  return {std::max(Saturated(std::int64_t{width} - frame.left - frame.right), 0),
          std::max(Saturated(std::int64_t{height} - frame.top - frame.bottom), 0)};
}

// A control's handle: its object in one widget set. The core calls it after every change of
// the control's properties; the widget set calls back into the control
// (`Click`, `TForm::WindowResized`) when the user acts.
class ControlHandle {
 public:
  virtual ~ControlHandle() = default;
  // A window's are its outer bounds; a control's are in its window's client area.
  virtual void SetBounds(const Bounds& bounds) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetFont(const TFont& font) = 0;
  // What assistive technology is to say of the control beside its caption. A
  // widget set that speaks to none has nothing to do with it.
  virtual void SetDescription(const std::string& /*description*/) {}
};

class WindowHandle : public ControlHandle {
 public:
  // Never called: a window passes its font on to the controls that take it
  // (TForm::FontChanged) and draws no text of its own.
  void SetFont(const TFont& /*font*/) override {}
  virtual FrameExtents Frame() const = 0;
  virtual void SetColor(TColor color) = 0;
  // Outer sizes; 0 sets no limit.
  virtual void SetMinSize(std::int32_t width, std::int32_t height) = 0;
  virtual void Adopt(ControlHandle& child) = 0;
  virtual void Release(ControlHandle& child) = 0;
  // The window's children, first tab stop first.
  virtual void SetTabOrder(const std::vector<ControlHandle*>& children) = 0;
  virtual void Show() = 0;
  virtual bool Visible() const = 0;
};

// Each widget set defines these once; which one the program gets is decided by
// what the build links, so the core names no toolkit.
std::unique_ptr<ControlHandle> NewButtonHandle(TControl& button);
std::unique_ptr<WindowHandle> NewWindowHandle(TForm& form);

}  // namespace vcl
