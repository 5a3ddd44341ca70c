// Floating placement and the size limit, as the window is resized from outside.
#include <atomic>
#include <cmath>
#include <thread>

#include "win32/Win32Game.h"

namespace win32test {
namespace {

using Resized = Win32Game;

// Drags the window's bottom right corner by (dx, dy) with the mouse. The hand is a
// thread of its own: while the drag lasts the window sits in the system's sizing
// loop, which the game's thread must be free to run.
void DragCorner(HWND window, int dx, int dy) {
  const RECT outer = WindowRectOf(window);
  const POINT from{outer.right - 2, outer.bottom - 2};
  std::atomic<bool> done = false;
  std::thread hand([&] {
    ButtonAt(MOUSEEVENTF_LEFTDOWN, from.x, from.y);
    for (int step = 1; step < 10; ++step) {
      std::this_thread::sleep_for(30ms);
      SetCursorPos(from.x + dx * step / 10, from.y + dy * step / 10);
    }
    std::this_thread::sleep_for(30ms);
    // The sizing loop ends the drag at the last move before the release.
    ButtonAt(MOUSEEVENTF_LEFTUP, from.x + dx, from.y + dy);
    done = true;
  });
  // The drag is over once all the hand sent is handled and the sizing loop is left.
  const auto over = [&] {
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    return done && HIWORD(GetQueueStatus(QS_INPUT)) == 0 &&
           GetGUIThreadInfo(GetCurrentThreadId(), &gui) && (gui.flags & GUI_INMOVESIZE) == 0;
  };
  const bool ended = Pump(over);
  hand.join();
  ASSERT_TRUE(ended) << "waited " << kPatience.count() << " ms for the drag's input to be handled";
}

struct Centre {
  double x, y;
};

Centre FractionOf(HWND control, const RECT& client) {
  const RECT r = ClientRectOf(control);
  return {((r.left + r.right) / 2) / static_cast<double>(client.right),
          ((r.top + r.bottom) / 2) / static_cast<double>(client.bottom)};
}

TEST_F(Resized, EnlargingKeepsEverySizeAndEachCentreAtItsFractionAndATurnIsAboutTheMovedCentre) {
  RECT client{};
  GetClientRect(Main(), &client);
  std::vector<Centre> before;
  for (vcl::TButton* b : Buttons()) before.push_back(FractionOf(HwndOf(*b), client));
  SetWindowPos(Main(), nullptr, 0, 0, 700, 560, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(Pump([&] { return Form1->Width == 700; })) << "the form never heard of the new width";
  GetClientRect(Main(), &client);
  const auto buttons = Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(buttons[i]->Name());
    const RECT r = ClientRectOf(HwndOf(*buttons[i]));
    EXPECT_EQ(r.right - r.left, 75);
    EXPECT_EQ(r.bottom - r.top, 25);
    const Centre now = FractionOf(HwndOf(*buttons[i]), client);
    EXPECT_NEAR(now.x * client.right, before[i].x * client.right, 1.0);
    EXPECT_NEAR(now.y * client.bottom, before[i].y * client.bottom, 1.0);
  }
  Form1->Button5->Tag = 16;
  const RECT moved = ClientRectOf(HwndOf(*Form1->Button5));
  const std::size_t since = desktop.Events.size();
  ClickOn(HwndOf(*Form1->Button5));
  ASSERT_TRUE(WaitForBeep(since));
  const RECT turned = ClientRectOf(HwndOf(*Form1->Button5));
  EXPECT_EQ(turned.right - turned.left, 25);
  EXPECT_EQ((turned.left + turned.right) / 2, (moved.left + moved.right) / 2);
  EXPECT_EQ((turned.top + turned.bottom) / 2, (moved.top + moved.bottom) / 2);
}

TEST_F(Resized, MaximisingFloatsTheButtonsAndRestoringPutsThemBack) {
  ShowWindow(Main(), SW_MAXIMIZE);
  ASSERT_TRUE(Pump([&] { return IsZoomed(Main()) && Form1->Width > 415; }))
      << "the window never maximised";
  EXPECT_GT(Form1->BtUj->Left, 312);
  ShowWindow(Main(), SW_RESTORE);
  ASSERT_TRUE(Pump([&] { return Form1->Width == 415; }))
      << "the window never came back to its width";
  const RECT r = ClientRectOf(HwndOf(*Form1->BtUj));
  EXPECT_EQ(r.left, 312);
  EXPECT_EQ(r.top, 128);
}

TEST_F(Resized, TheOuterSizeCannotFallBelowTheDesignedOne) {
  // As a window manager would ask, and as the user drags the corner.
  SetWindowPos(Main(), nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER);
  PumpQueued();
  RECT outer = WindowRectOf(Main());
  EXPECT_EQ(outer.right - outer.left, 415);
  EXPECT_EQ(outer.bottom - outer.top, 315);

  ASSERT_NO_FATAL_FAILURE(DragCorner(Main(), 60, 45));
  outer = WindowRectOf(Main());
  ASSERT_EQ(outer.right - outer.left, 475) << "the corner drag took";
  ASSERT_NO_FATAL_FAILURE(DragCorner(Main(), -260, -195));
  outer = WindowRectOf(Main());
  EXPECT_EQ(outer.right - outer.left, 415);
  EXPECT_EQ(outer.bottom - outer.top, 315);
  EXPECT_EQ(Form1->Width, 415);
  EXPECT_EQ(Form1->Height, 315);
}

}  // namespace
}  // namespace win32test
