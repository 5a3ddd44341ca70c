#pragma once
#include "vcl/win32/ChildHandle.h"

#include <string>

namespace vcl::win32 {

// A push button as assistive technology meets it: the system's BUTTON, whose
// client object is our own (ButtonAccessible), told of each change that the
// system does not report itself.
class Win32ButtonHandle : public ChildHandle {
 public:
  Win32ButtonHandle(TControl& button, DWORD style);
  ~Win32ButtonHandle() override;

  void SetBounds(const Bounds& bounds) override;
  void SetDescription(const std::string& description) override;
  void Attach(HWND parent, int id) override;
  void Detach() override;

  // Posted to the button: press it as a click does, if a click could reach it now.
  static constexpr UINT kPressMessage = WM_APP;
  // The button's description, or empty for a window that is not one of these.
  static std::wstring DescriptionOf(HWND button);

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  WNDPROC systemProc_ = nullptr;
  std::wstring description_;
};

// The window's children moved on the screen with it.
void AnnounceChildrenMoved(HWND window);

}  // namespace vcl::win32
