#include "vcl/win32/Win32WindowHandle.h"

#include <algorithm>

#include "vcl/Form.h"
#include "vcl/win32/ChildHandle.h"
#include "vcl/win32/Text.h"
#include "vcl/win32/Win32ButtonHandle.h"
#include "vcl/win32/Win32Desktop.h"

namespace vcl::win32 {
namespace {

constexpr wchar_t kClassName[] = L"TForm";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Control ids start above IDOK and IDCANCEL, which the dialog keys send for
// Enter and Escape.
constexpr int kFirstControlId = 100;

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void RegisterClassOnce() {
  static const ATOM atom = [] {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    // The program's MAINICON, for the title bar and the task bar alike.
    windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, 32, 32, 0));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    return RegisterClassExW(&windowClass);
  }();
  (void)atom;
}

}  // namespace

Win32WindowHandle::Win32WindowHandle(TForm& form) : form_(form), nextId_(kFirstControlId) {
  RegisterClassOnce();
}

Win32WindowHandle::~Win32WindowHandle() {
  if (hwnd_ == nullptr) return;
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

FrameExtents Win32WindowHandle::Frame() const {
  if (!frame_) {
    RECT outer{0, 0, 0, 0};
    AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
    frame_ = FrameExtents{-outer.left, -outer.top, outer.right, outer.bottom};
  }
  return *frame_;
}

void Win32WindowHandle::SetBounds(const Bounds& outer) {
  bounds_ = outer;
  if (hwnd_ != nullptr) Move(outer);
}

void Win32WindowHandle::SetCaption(const std::string& caption) {
  caption_ = Wide(caption);
  if (hwnd_ != nullptr) SetWindowTextW(hwnd_, caption_.c_str());
}

void Win32WindowHandle::SetColor(TColor color) {
  color_ = color;
  if (hwnd_ != nullptr) InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32WindowHandle::SetMinSize(std::int32_t width, std::int32_t height) {
  minWidth_ = width;
  minHeight_ = height;
}

void Win32WindowHandle::Adopt(ControlHandle& child) {
  auto& handle = static_cast<ChildHandle&>(child);
  ids_[&handle] = nextId_++;
  if (hwnd_ != nullptr) handle.Attach(hwnd_, ids_[&handle]);
}

void Win32WindowHandle::Release(ControlHandle& child) {
  auto& handle = static_cast<ChildHandle&>(child);
  ids_.erase(&handle);
  std::erase(tabOrder_, &child);
  handle.Detach();
}

void Win32WindowHandle::SetTabOrder(const std::vector<ControlHandle*>& children) {
  tabOrder_ = children;
  if (hwnd_ == nullptr) return;
  HWND above = HWND_TOP;
  for (ControlHandle* child : children) {
    const HWND hwnd = static_cast<ChildHandle*>(child)->Hwnd();
    if (hwnd == nullptr) continue;
    SetWindowPos(hwnd, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = hwnd;
  }
}

void Win32WindowHandle::Show() {
  if (hwnd_ == nullptr) Make();
  ShowWindow(hwnd_, SW_SHOW);
  UpdateWindow(hwnd_);
}

bool Win32WindowHandle::Visible() const {
  return hwnd_ != nullptr && IsWindowVisible(hwnd_) != FALSE;
}

LRESULT Win32WindowHandle::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOVE:
      AnnounceChildrenMoved(hwnd_);
      Report();
      return 0;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) Report();
      return 0;
    case WM_GETMINMAXINFO:
      if (!programMove_) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        if (minWidth_ > 0) info->ptMinTrackSize.x = minWidth_;
        if (minHeight_ > 0) info->ptMinTrackSize.y = minHeight_;
      }
      return 0;
    case WM_COMMAND:
      Command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_ACTIVATE:
      // The focus goes back to the control that had it when the window was left,
      // as after the message box; at first, to the first tab stop.
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd_, focus)) focused_ = focus;
      } else {
        RestoreFocus();
      }
      return 0;
    case WM_SETFOCUS:
      RestoreFocus();
      return 0;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd_, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(-color_));
      return 1;
    }
    case WM_SETTINGCHANGE:
      // The title bar or the borders may have changed size with the metrics.
      frame_.reset();
      break;
    case WM_CLOSE:
      // Run ends once the main window is hidden; the application frees it.
      ShowWindow(hwnd_, SW_HIDE);
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void Win32WindowHandle::Move(const Bounds& outer) {
  // The program's own size is taken as it is; only the user is held to the limits.
  programMove_ = true;
  SetWindowPos(hwnd_, nullptr, outer.left, outer.top, outer.width, outer.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  programMove_ = false;
}

void Win32WindowHandle::Make() {
  hwnd_ = CreateWindowExW(0, kClassName, caption_.c_str(), kStyle, bounds_.left, bounds_.top,
                          bounds_.width, bounds_.height, nullptr, nullptr,
                          GetModuleHandleW(nullptr), this);
  Report();
  for (ControlHandle* child : tabOrder_) {
    auto& handle = static_cast<ChildHandle&>(*child);
    handle.Attach(hwnd_, ids_.at(&handle));
  }
  for (const auto& [handle, id] : ids_)
    if (handle->Hwnd() == nullptr) handle->Attach(hwnd_, id);
}

void Win32WindowHandle::Report() {
  RECT outer, client;
  GetWindowRect(hwnd_, &outer);
  GetClientRect(hwnd_, &client);
  form_.WindowResized(outer.left, outer.top, client.right, client.bottom);
}

void Win32WindowHandle::Command(int id, int notification, HWND control) {
  if (control == nullptr) {
    // Enter, when the focused button is not the default one: press that button.
    if (id == IDOK) Press(GetFocus());
    return;
  }
  // A second click soon after the first is still a click: BS_NOTIFY buttons report
  // it as a double click and would otherwise lose it.
  if (notification == BN_CLICKED || notification == BN_DOUBLECLICKED) Press(control);
  // The dialog keys lend the focused button the default frame; it goes with the focus.
  if (notification == BN_KILLFOCUS) SendMessageW(control, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
}

void Win32WindowHandle::Press(HWND control) {
  if (control == nullptr || !IsChild(hwnd_, control)) return;
  if (ChildHandle* child = ChildHandle::Of(control)) child->Control().Click();
}

void Win32WindowHandle::RestoreFocus() {
  if (focused_ == nullptr || !IsWindow(focused_) || !IsChild(hwnd_, focused_))
    focused_ = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
  if (focused_ != nullptr) SetFocus(focused_);
}

namespace {

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* handle = reinterpret_cast<Win32WindowHandle*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Until CreateWindowExW returns, the form is still being made: nothing to tell it.
  if (handle == nullptr || handle->Hwnd() == nullptr)
    return DefWindowProcW(hwnd, message, wParam, lParam);
  try {
    return handle->Handle(message, wParam, lParam);
  } catch (...) {
    Win32Desktop::KeepFailure();
    return 0;
  }
}

}  // namespace

HWND HwndOf(const TForm& form) {
  return static_cast<const Win32WindowHandle&>(form.Handle()).Hwnd();
}

}  // namespace vcl::win32
