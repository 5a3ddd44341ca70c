#pragma once
// The game's real window in the test's own process, made by the application
// object on the real Win32 desktop as the program makes it, and played with real
// input (SendInput) under the system's own message handling.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/StandInDesktop.h"
#include "support/Waiting.h"
#include "ui/MainForm.h"
#include "vcl/Application.h"
#include "vcl/win32/System.h"

namespace win32test {

// The real desktop, with every beep and message noted on the way through.
class WatchingDesktop : public StandInDesktop {
 public:
  WatchingDesktop();
  ~WatchingDesktop() override;

  // "beep (hidden)" or "beep (shown)", by the main window; "message <title>: <text>".
  std::vector<std::string> Events;
  // Runs on the game's thread, from the box's own modal loop, every 50 ms while it is open.
  std::function<void(HWND box)> WhileBoxOpen;

  void Connect() override { Replaced().Connect(); }
  std::int32_t TextDpi() override { return Replaced().TextDpi(); }
  void Beep() override;
  void ShowMessage(const std::string& title, const std::string& text) override;
  void Run(vcl::TForm& form) override { Replaced().Run(form); }
  void ProcessMessages(std::chrono::milliseconds wait) override {
    Replaced().ProcessMessages(wait);
  }
  void ReportFailure(const std::string& what) override { Replaced().ReportFailure(what); }
  std::uint32_t MillisecondOfDay() override { return Replaced().MillisecondOfDay(); }
};

// A control's window rectangle, in its parent's client coordinates.
RECT ClientRectOf(HWND control);
HWND HwndOf(const vcl::TControl& control);
// The window's outer bounds on the screen.
RECT WindowRectOf(HWND window);
std::string TextOf(HWND window);

// Lets the game handle its messages, as its event loop would, until `done` holds.
bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience);
// Handles what is queued now, as the loop's next turn would. Input sent with SendInput
// is queued by the time the call returns, so what it leads to has happened after this.
void PumpQueued();

// The user's hands.
// A press or release of `button` (MOUSEEVENTF_LEFTDOWN, ...) with the pointer moved to
// the point in the same input, so that no other move comes between the two. A pointer
// moved on its own is warped on the X display, and Wine may read that warp back as a
// move later, after a newer one: under load a drag ended a step short that way.
void ButtonAt(DWORD button, int screenX, int screenY);
void ClickAt(int screenX, int screenY);
void ClickOn(HWND control);
void PressKey(WORD key, bool shift = false);

class Win32Game : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::array<vcl::TButton*, 9> Tiles() const;
  std::array<vcl::TButton*, 10> Buttons() const;  // the tiles, then BtUj
  HWND Main() const;
  // Pumps until the next beep after `since` events; the click it ends was handled.
  bool WaitForBeep(std::size_t since);

  WatchingDesktop desktop;
  vcl::TApplication application;
};

}  // namespace win32test
