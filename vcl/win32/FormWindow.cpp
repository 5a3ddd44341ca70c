#include "vcl/win32/FormWindow.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "vcl/Form.h"
#include "vcl/win32/ButtonFace.h"
#include "vcl/win32/ChildHandle.h"
#include "vcl/win32/Text.h"

namespace vcl {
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

class WindowFace : public WindowHandle {
 public:
  explicit WindowFace(TForm& form) : form_(form) { RegisterClassOnce(); }

  ~WindowFace() override {
    if (hwnd_ == nullptr) return;
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }

  WindowFace(const WindowFace&) = delete;
  WindowFace& operator=(const WindowFace&) = delete;

  HWND Hwnd() const { return hwnd_; }

  // The system's own frame for this style: borders and title bar as it draws them.
  // Asked for at every move of every control; under Wine each answer costs a call
  // out of the process, about 8 ms in all before the first frame, so it is kept
  // until the system's metrics change.
  FrameExtents Frame() const override {
    if (!frame_) {
      RECT outer{0, 0, 0, 0};
      AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
      frame_ = FrameExtents{-outer.left, -outer.top, outer.right, outer.bottom};
    }
    return *frame_;
  }

  // Until the first show the window itself is only noted too, then made once at
  // its last bounds and with its last caption: made empty and then moved and
  // titled, it cost Wine about 30 ms more at start.
  void SetBounds(const Bounds& outer) override {
    bounds_ = outer;
    if (hwnd_ != nullptr) Move(outer);
  }

  void SetCaption(const std::string& caption) override {
    caption_ = win32::Wide(caption);
    if (hwnd_ != nullptr) SetWindowTextW(hwnd_, caption_.c_str());
  }

  // A window draws no text of its own; its controls take its font from the core.
  void SetFont(const TFont&) override {}

  void SetColor(TColor color) override {
    color_ = color;
    if (hwnd_ != nullptr) InvalidateRect(hwnd_, nullptr, TRUE);
  }

  void SetMinSize(std::int32_t width, std::int32_t height) override {
    minWidth_ = width;
    minHeight_ = height;
  }

  // Until the window is first shown its children are only noted: each is made
  // then at once with its final place, caption and font, in tab order, instead
  // of being made early and told of every property the design sets.
  void Adopt(ControlHandle& child) override {
    auto& handle = static_cast<win32::ChildHandle&>(child);
    ids_[&handle] = nextId_++;
    if (hwnd_ != nullptr) handle.Attach(hwnd_, ids_[&handle]);
  }

  void Release(ControlHandle& child) override {
    auto& handle = static_cast<win32::ChildHandle&>(child);
    ids_.erase(&handle);
    std::erase(tabOrder_, &child);
    handle.Detach();
  }

  // The dialog keys move through the children in their stacking order, first on top.
  void SetTabOrder(const std::vector<ControlHandle*>& children) override {
    tabOrder_ = children;
    if (hwnd_ == nullptr) return;
    HWND above = HWND_TOP;
    for (ControlHandle* child : children) {
      const HWND hwnd = static_cast<win32::ChildHandle*>(child)->Hwnd();
      if (hwnd == nullptr) continue;
      SetWindowPos(hwnd, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      above = hwnd;
    }
  }

  void Show() override {
    if (hwnd_ == nullptr) Make();
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
  }

  bool Visible() const override { return hwnd_ != nullptr && IsWindowVisible(hwnd_) != FALSE; }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_MOVE:
        win32::AnnounceChildrenMoved(hwnd_);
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

 private:
  void Move(const Bounds& outer) {
    // The program's own size is taken as it is; only the user is held to the limits.
    programMove_ = true;
    SetWindowPos(hwnd_, nullptr, outer.left, outer.top, outer.width, outer.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    programMove_ = false;
  }

  // Its size messages come before it answers any, so its place is reported here,
  // before the children are made, so that the answer floats none of them. A new
  // child goes below its siblings, so made in tab order they stack in it.
  void Make() {
    hwnd_ = CreateWindowExW(0, kClassName, caption_.c_str(), kStyle, bounds_.left, bounds_.top,
                            bounds_.width, bounds_.height, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
    Report();
    for (ControlHandle* child : tabOrder_) {
      auto& handle = static_cast<win32::ChildHandle&>(*child);
      handle.Attach(hwnd_, ids_.at(&handle));
    }
    for (const auto& [handle, id] : ids_)
      if (handle->Hwnd() == nullptr) handle->Attach(hwnd_, id);
  }

  void Report() {
    RECT outer, client;
    GetWindowRect(hwnd_, &outer);
    GetClientRect(hwnd_, &client);
    form_.WindowResized(outer.left, outer.top, client.right, client.bottom);
  }

  void Command(int id, int notification, HWND control) {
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

  void Press(HWND control) {
    if (control == nullptr || !IsChild(hwnd_, control)) return;
    if (win32::ChildHandle* child = win32::ChildHandle::Of(control)) child->Control().Click();
  }

  void RestoreFocus() {
    if (focused_ == nullptr || !IsWindow(focused_) || !IsChild(hwnd_, focused_))
      focused_ = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    if (focused_ != nullptr) SetFocus(focused_);
  }

  TForm& form_;
  HWND hwnd_ = nullptr;
  HWND focused_ = nullptr;
  TColor color_ = clBtnFace;
  std::int32_t minWidth_ = 0, minHeight_ = 0;
  int nextId_ = kFirstControlId;
  std::map<win32::ChildHandle*, int> ids_;
  std::vector<ControlHandle*> tabOrder_;
  Bounds bounds_{0, 0, 0, 0};
  mutable std::optional<FrameExtents> frame_;
  std::wstring caption_;
  bool programMove_ = false;
};

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* face = reinterpret_cast<WindowFace*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Until CreateWindowExW returns, the form is still being made: nothing to tell it.
  if (face == nullptr || face->Hwnd() == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return face->Handle(message, wParam, lParam);
}

}  // namespace

std::unique_ptr<WindowHandle> NewWindowHandle(TForm& form) {
  return std::make_unique<WindowFace>(form);
}

namespace win32 {

HWND HwndOf(const TForm& form) { return static_cast<const WindowFace&>(form.Handle()).Hwnd(); }

}  // namespace win32
}  // namespace vcl
