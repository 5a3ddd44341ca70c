#include "vcl/win32/Win32ButtonHandle.h"

#include "vcl/win32/ButtonAccessible.h"
#include "vcl/win32/Text.h"

namespace vcl::win32 {
namespace {

void Announce(DWORD event, HWND hwnd) { NotifyWinEvent(event, hwnd, OBJID_CLIENT, CHILDID_SELF); }

// A click reaches neither a disabled button nor one whose window is disabled,
// as the main window is while the message box is open.
bool ClickCanReach(HWND button) {
  return IsWindowEnabled(button) && IsWindowEnabled(GetAncestor(button, GA_ROOT));
}

}  // namespace

Win32ButtonHandle::Win32ButtonHandle(TControl& button, DWORD style)
    : ChildHandle(button, L"BUTTON", style) {}

// The window is destroyed with the system's procedure back in place.
Win32ButtonHandle::~Win32ButtonHandle() { Detach(); }

void Win32ButtonHandle::SetBounds(const Bounds& bounds) {
  ChildHandle::SetBounds(bounds);
  if (Hwnd() != nullptr) Announce(EVENT_OBJECT_LOCATIONCHANGE, Hwnd());
}

void Win32ButtonHandle::SetDescription(const std::string& description) {
  description_ = Wide(description);
  if (Hwnd() != nullptr) Announce(EVENT_OBJECT_DESCRIPTIONCHANGE, Hwnd());
}

void Win32ButtonHandle::Attach(HWND parent, int id) {
  ChildHandle::Attach(parent, id);
  if (Hwnd() == nullptr) return;
  systemProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(Hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
}

void Win32ButtonHandle::Detach() {
  if (Hwnd() != nullptr && systemProc_ != nullptr)
    SetWindowLongPtrW(Hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc_));
  systemProc_ = nullptr;
  ChildHandle::Detach();
}

std::wstring Win32ButtonHandle::DescriptionOf(HWND button) {
  const auto* handle = dynamic_cast<const Win32ButtonHandle*>(ChildHandle::Of(button));
  return handle != nullptr ? handle->description_ : std::wstring();
}

LRESULT CALLBACK Win32ButtonHandle::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC system = static_cast<Win32ButtonHandle*>(ChildHandle::Of(hwnd))->systemProc_;
  switch (message) {
    case WM_NCPAINT:
      // Made with no border, the button is all client area: there is no frame to
      // paint. Wine would still fetch a device context for it, at every button
      // of the first show.
      return 0;
    case WM_GETOBJECT:
      // The object id comes as a 32-bit value, whatever the width of lParam.
      if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
        if (const LRESULT answer = AnswerClientObject(hwnd, wParam); answer > 0) return answer;
      }
      break;
    case kPressMessage:
      // BM_CLICK: the press and release of a click, so the window hears BN_CLICKED.
      if (ClickCanReach(hwnd)) CallWindowProcW(system, hwnd, BM_CLICK, 0, 0);
      return 0;
  }
  return CallWindowProcW(system, hwnd, message, wParam, lParam);
}

void AnnounceChildrenMoved(HWND window) {
  EnumChildWindows(
      window,
      [](HWND child, LPARAM) -> BOOL {
        Announce(EVENT_OBJECT_LOCATIONCHANGE, child);
        return TRUE;
      },
      0);
}

}  // namespace vcl::win32
