#pragma once
#include "vcl/win32/System.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vcl/Widgets.h"

namespace vcl {
class TForm;
}

namespace vcl::win32 {

class ChildHandle;

// The form's own window, a top-level window of the system's, made at its first show.
class Win32WindowHandle : public WindowHandle {
 public:
  explicit Win32WindowHandle(TForm& form);
  ~Win32WindowHandle() override;
  Win32WindowHandle(const Win32WindowHandle&) = delete;
  Win32WindowHandle& operator=(const Win32WindowHandle&) = delete;

  HWND Hwnd() const { return hwnd_; }

  // The system's own frame for this style: borders and title bar as it draws them.
  // Asked for at every move of every control; under Wine each answer costs a call
  // out of the process, about 8 ms in all before the first frame, so it is kept
  // until the system's metrics change.
  FrameExtents Frame() const override;

  // Until the first show the window itself is only noted too, then made once at
  // its last bounds and with its last caption: made empty and then moved and
  // titled, it cost Wine about 30 ms more at start.
  void SetBounds(const Bounds& outer) override;
  void SetCaption(const std::string& caption) override;

  void SetColor(TColor color) override;
  void SetMinSize(std::int32_t width, std::int32_t height) override;

  // Until the window is first shown its children are only noted: each is made
  // then at once with its final place, caption and font, in tab order, instead
  // of being made early and told of every property the design sets.
  void Adopt(ControlHandle& child) override;
  void Release(ControlHandle& child) override;

  // The dialog keys move through the children in their stacking order, first on top.
  void SetTabOrder(const std::vector<ControlHandle*>& children) override;

  void Show() override;
  bool Visible() const override;

  // The window procedure's, once the window is made.
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Move(const Bounds& outer);

  // Its size messages come before it answers any, so its place is reported here,
  // before the children are made, so that the answer floats none of them. A new
  // child goes below its siblings, so made in tab order they stack in it.
  void Make();

  void Report();
  void Command(int id, int notification, HWND control);
  void Press(HWND control);
  void RestoreFocus();

  TForm& form_;
  HWND hwnd_ = nullptr;
  HWND focused_ = nullptr;
  TColor color_ = clBtnFace;
  std::int32_t minWidth_ = 0, minHeight_ = 0;
  int nextId_;
  std::map<ChildHandle*, int> ids_;
  std::vector<ControlHandle*> tabOrder_;
  Bounds bounds_{0, 0, 0, 0};
  mutable std::optional<FrameExtents> frame_;
  std::wstring caption_;
  bool programMove_ = false;
};

// The form's own window (nullptr until its first show), for the desktop's
// message box and event loop.
HWND HwndOf(const TForm& form);

}  // namespace vcl::win32
