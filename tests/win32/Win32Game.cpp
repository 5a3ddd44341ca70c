/*
 * Drives the real game window for the tests: it sends mouse and keyboard input, pumps the game's
 * messages and reads back what the controls show. WatchingDesktop notes beeps and messages in
 * Events before passing them on, and the waiting helpers poll that list while pumping. A test
 * therefore takes the size of Events first, then sends its input, then waits for a beep from that
 * index on.
 */
#include "win32/Win32Game.h"

#include <algorithm>

#include "vcl/win32/ChildHandle.h"
#include "vcl/win32/Text.h"
#include "vcl/win32/Win32WindowHandle.h"

namespace win32test {
namespace {

// A timer procedure gets no pointer to an object, so it finds the desktop through this. One
// WatchingDesktop at a time can be watched.
WatchingDesktop* watching = nullptr;
HWND openBox = nullptr;

void CALLBACK WhileOpen(HWND, UINT, UINT_PTR, DWORD) {
  if (watching == nullptr || !watching->WhileBoxOpen) return;
  // The box is the thread's one enabled top-level dialog window.
  openBox = nullptr;
  // The lambda must capture nothing to serve as a callback, so it leaves its result in openBox.
  // Returning FALSE ends the search at the first visible dialog; #32770 is the system's class name
  // for dialogs.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(hwnd, name, 16);
        if (std::wstring(name) == L"#32770" && IsWindowVisible(hwnd)) openBox = hwnd;
        return openBox == nullptr;
      },
      0);
  if (openBox != nullptr) watching->WhileBoxOpen(openBox);
}

void Send(INPUT input) { SendInput(1, &input, sizeof input); }

}  // namespace

WatchingDesktop::WatchingDesktop() { watching = this; }

WatchingDesktop::~WatchingDesktop() { watching = nullptr; }

void WatchingDesktop::Beep() {
  const vcl::TForm* main = vcl::Application != nullptr ? vcl::Application->MainForm() : nullptr;
  Events.push_back(main != nullptr && main->Visible() ? "beep (shown)" : "beep (hidden)");
  Replaced().Beep();
}

void WatchingDesktop::ShowMessage(const std::string& title, const std::string& text) {
  Events.push_back("message " + title + ": " + text);
  // A timer without a window posts to this thread's queue, and the box's modal loop dispatches it
  // while ShowMessage below blocks. SetTimer picks the id, which KillTimer needs afterwards.
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, &WhileOpen);
  Replaced().ShowMessage(title, text);
  KillTimer(nullptr, timer);
}

RECT ClientRectOf(HWND control) {
  RECT rect = WindowRectOf(control);
  // A RECT is passed as its two corner points, hence the count of 2.
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Gives null when no child window stands for the control. A control that is not itself a form must
// have a form as its parent, because the cast below does not check.
HWND HwndOf(const vcl::TControl& control) {
  if (const auto* form = dynamic_cast<const vcl::TForm*>(&control)) return vcl::win32::HwndOf(*form);
  std::pair<const vcl::TControl*, HWND> search{&control, nullptr};
  // Children are told apart by the control each one stands for.
  EnumChildWindows(
      vcl::win32::HwndOf(*static_cast<const vcl::TForm*>(control.Parent())),
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        auto* search = reinterpret_cast<std::pair<const vcl::TControl*, HWND>*>(lParam);
        if (vcl::win32::ChildHandle* child = vcl::win32::ChildHandle::Of(hwnd);
            child != nullptr && &child->Control() == search->first) {
          search->second = hwnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.second;
}

RECT WindowRectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

std::string TextOf(HWND window) {
  // The extra character is room for the terminating null; the resize then cuts the string to what
  // was really copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return vcl::win32::Narrow(text);
}

bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  // Handles messages once before `done` is first asked, which is why PumpQueued can pass a
  // condition that is already true.
  vcl::CurrentDesktop().ProcessMessages(0ms);
  return WaitFor(done, limit, [](std::chrono::milliseconds left) {
    vcl::CurrentDesktop().ProcessMessages(std::min<std::chrono::milliseconds>(left, 10ms));
  });
}

void PumpQueued() {
  Pump([] { return true; });
}

void ButtonAt(DWORD button, int screenX, int screenY) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | button;
  // Absolute coordinates are 65536ths of the screen, rounded up so that each maps back.
  input.mi.dx = (screenX * 65536 + width - 1) / width;
  // Down a screen 1080 high, y = 1 gives 66615 / 1080 = 61, which maps back to 1; rounding down
  // would give 60, which maps back to 0.
  input.mi.dy = (screenY * 65536 + height - 1) / height;
  Send(input);
}

void ClickAt(int screenX, int screenY) {
  ButtonAt(MOUSEEVENTF_LEFTDOWN, screenX, screenY);
  ButtonAt(MOUSEEVENTF_LEFTUP, screenX, screenY);
}

void ClickOn(HWND control) {
  const RECT r = WindowRectOf(control);
  ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void PressKey(WORD key, bool shift) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  if (shift) {
    input.ki.wVk = VK_SHIFT;
    Send(input);
  }
  input.ki.wVk = key;
  Send(input);
  input.ki.dwFlags = KEYEVENTF_KEYUP;
  Send(input);
  // Shift is released last, so it is held for the whole key press; dwFlags still says key up from
  // above.
  if (shift) {
    input.ki.wVk = VK_SHIFT;
    Send(input);
  }
}

void Win32Game::SetUp() {
  application.Initialize();
  application.CreateForm(Form1);
  Form1->Show();
  // Keyboard input goes to the foreground window, so no test may start before the focus is there.
  SetForegroundWindow(Main());
  ASSERT_TRUE(Pump([&] { return GetForegroundWindow() == Main() && GetFocus() != nullptr; }))
      << "the window never took the focus";
}

void Win32Game::TearDown() { Form1 = nullptr; }

std::array<vcl::TButton*, 9> Win32Game::Tiles() const {
  return Form1->Tiles();
}

std::array<vcl::TButton*, 10> Win32Game::Buttons() const {
  const auto tiles = Tiles();
  std::array<vcl::TButton*, 10> buttons{};
  std::copy(tiles.begin(), tiles.end(), buttons.begin());
  buttons[9] = Form1->BtUj;
  return buttons;
}

HWND Win32Game::Main() const { return vcl::win32::HwndOf(*Form1); }

bool Win32Game::WaitForBeep(std::size_t since) {
  return Pump([&] {
    // Matches the prefix, so hidden and shown beeps both count while messages are passed over.
    for (std::size_t i = since; i < desktop.Events.size(); ++i)
      if (desktop.Events[i].rfind("beep", 0) == 0) return true;
    return false;
  });
}

}  // namespace win32test
