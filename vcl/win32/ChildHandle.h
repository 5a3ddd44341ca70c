#pragma once
#include "vcl/win32/System.h"

#include <optional>
#include <string>

#include "vcl/Widgets.h"

namespace vcl {
class TControl;
}

namespace vcl::win32 {

// A control inside a window: a child window, which Win32 can make only once it
// has its parent, so until then the handle keeps what it was told.
class ChildHandle : public ControlHandle {
 public:
  ChildHandle(TControl& control, const wchar_t* windowClass, DWORD style);
  ~ChildHandle() override;
  ChildHandle(const ChildHandle&) = delete;
  ChildHandle& operator=(const ChildHandle&) = delete;

  void SetBounds(const Bounds& bounds) override;
  void SetCaption(const std::string& caption) override;
  void SetFont(const TFont& font) override;

  virtual void Attach(HWND parent, int id);
  virtual void Detach();

  HWND Hwnd() const { return hwnd_; }
  TControl& Control() const { return control_; }
  // The handle of a child window made here, or nullptr.
  static ChildHandle* Of(HWND hwnd);

 private:
  void ApplyFont(BOOL redraw);

  TControl& control_;
  const wchar_t* windowClass_;
  DWORD style_;
  HWND hwnd_ = nullptr;
  HFONT font_ = nullptr;
  std::optional<LOGFONTW> logFont_;
  Bounds bounds_{0, 0, 0, 0};
  std::wstring caption_;
};

}  // namespace vcl::win32
