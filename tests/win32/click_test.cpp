// Clicks with the real mouse on the real controls.
#include "win32/Win32Game.h"

namespace win32test {
namespace {

// RECT has no comparison of its own in the Windows headers.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Turns the layer's position and size into edges, the form in which ClientRectOf reports the real
// control.
RECT LayerRect(const vcl::TControl& c) { return {c.Left, c.Top, c.Left + c.Width, c.Top + c.Height}; }

// Every position change of one control's window, as the window itself hears of it.
class MoveLog {
 public:
  // Puts Proc in place of the window's procedure and keeps the former one to call and to restore.
  // A window procedure gets no object pointer, so current_ leads back to the log; only one log may
  // be active at a time.
  explicit MoveLog(HWND hwnd) : hwnd_(hwnd) {
    current_ = this;
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  // The window outlives the log in the test, so its own procedure must be back before the log is
  // gone.
  ~MoveLog() { SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_)); }
  std::vector<RECT> moves;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_WINDOWPOSCHANGED) {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      // Skips a change that neither moves nor resizes, such as one of stacking order alone.
      if (!(pos->flags & SWP_NOMOVE) || !(pos->flags & SWP_NOSIZE))
        current_->moves.push_back({pos->x, pos->y, pos->x + pos->cx, pos->y + pos->cy});
    }
    // The message still goes on to the control, which would otherwise stop working while it is
    // watched.
    return CallWindowProcW(current_->original_, hwnd, message, wParam, lParam);
  }
  static inline MoveLog* current_ = nullptr;
  HWND hwnd_;
  WNDPROC original_ = nullptr;
};

using Click = Win32Game;

TEST_F(Click, AClickTurnsExactlyItsMasksTilesInTheLayerAndInTheRealControls) {
  const auto tiles = Tiles();
  Form1->Button6->Tag = 34;  // Button2 and Button6
  std::array<RECT, 9> before{};
  for (std::size_t i = 0; i < 9; ++i) before[i] = ClientRectOf(HwndOf(*tiles[i]));
  // Taken before the click, so that the wait cannot be satisfied by the beep from start-up.
  const std::size_t since = desktop.Events.size();
  ClickOn(HwndOf(*Form1->Button6));
  ASSERT_TRUE(WaitForBeep(since));
  EXPECT_EQ(desktop.Events.size(), since + 1);
  for (std::size_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(tiles[i]->Name());
    const RECT now = ClientRectOf(HwndOf(*tiles[i]));
    EXPECT_TRUE(now == LayerRect(*tiles[i])) << "the control is where the layer says";
    // 34 = 2 + 32 sets bits 1 and 5, which are the indices of Button2 and Button6 in the tiles.
    const bool turned = i == 1 || i == 5;
    const RECT& b = before[i];
    const int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    EXPECT_EQ(now.right - now.left, turned ? b.bottom - b.top : b.right - b.left);
    EXPECT_EQ((now.left + now.right) / 2, cx);
    EXPECT_EQ((now.top + now.bottom) / 2, cy);
  }
  // No tile was upright at the start, so the two turned ones make the count 2.
  EXPECT_EQ(Form1->Tag, 2);
  EXPECT_EQ(Form1->Button6->Tag, 34) << "a move leaves the masks";
}

TEST_F(Click, ATurnIsFourSeparateChangesOfTheControlHeightWidthTopLeft) {
  Form1->Button1->Tag = 1;
  MoveLog log(HwndOf(*Form1->Button1));
  const std::size_t since = desktop.Events.size();
  ClickOn(HwndOf(*Form1->Button1));
  ASSERT_TRUE(WaitForBeep(since));
  // From 40, 40 with sides 75 by 25: the height becomes 75 (bottom 115), the width 25 (right 65),
  // the top 15 (bottom 90), and the left 65 (right 90).
  const std::vector<RECT> expected = {
      {40, 40, 115, 115}, {40, 40, 65, 115}, {40, 15, 65, 90}, {65, 15, 90, 90}};
  // Stops here on a different count, since the loop below indexes both lists.
  ASSERT_EQ(log.moves.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(log.moves[i] == expected[i]) << "change " << i << ": " << log.moves[i].left << ","
                                             << log.moves[i].top << "," << log.moves[i].right
                                             << "," << log.moves[i].bottom;
}

TEST_F(Click, TwoQuickClicksOnATileAreTwoMoves) {
  // Mask 4 is bit 2, Button3 itself, so the second move undoes the first: width 75 and no upright
  // tile again. A single move would leave the width at 25.
  Form1->Button3->Tag = 4;
  const std::size_t since = desktop.Events.size();
  ClickOn(HwndOf(*Form1->Button3));
  ClickOn(HwndOf(*Form1->Button3));
  ASSERT_TRUE(Pump([&] { return desktop.Events.size() == since + 2; })) << "the second click was lost";
  EXPECT_EQ(Form1->Button3->Width, 75);
  EXPECT_EQ(Form1->Tag, 0);
}

TEST_F(Click, TheDefaultFrameThatTabLendsGoesWithTheFocus) {
  // The button's kind sits in the low style bits, so the mask keeps other styles out of the
  // comparison.
  auto type = [](HWND button) { return GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK; };
  const HWND button2 = HwndOf(*Form1->Button2);
  PressKey(VK_TAB);
  ASSERT_TRUE(Pump([&] { return GetFocus() == button2; })) << "the focus never reached Button2";
  EXPECT_EQ(type(button2), BS_DEFPUSHBUTTON);
  const std::size_t since = desktop.Events.size();
  ClickOn(HwndOf(*Form1->Button5));
  ASSERT_TRUE(WaitForBeep(since));
  EXPECT_EQ(type(button2), BS_PUSHBUTTON) << "Button2 kept the thick frame";
}

TEST_F(Click, SpacePressesTheFocusedButtonAndTabMovesOnBothWays) {
  // With the other masks empty, only a press of Button2 can turn Button2, so its height shows
  // which button the key reached.
  for (vcl::TButton* tile : Tiles()) tile->Tag = 0;
  Form1->Button2->Tag = 2;
  ASSERT_EQ(GetFocus(), HwndOf(*Form1->Button1));
  // The focus goes from Button1 to Button2 to Button3, and Shift+Tab brings it back to Button2.
  PressKey(VK_TAB);
  PressKey(VK_TAB);
  PressKey(VK_TAB, true);
  ASSERT_TRUE(Pump([&] { return GetFocus() == HwndOf(*Form1->Button2); }))
      << "the focus never reached Button2";
  std::size_t since = desktop.Events.size();
  PressKey(VK_SPACE);
  ASSERT_TRUE(WaitForBeep(since));
  EXPECT_EQ(Form1->Button2->Height, 75);
  // Moved past the first beep, or the wait for Enter would end on the one from Space.
  since = desktop.Events.size();
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitForBeep(since)) << "Enter presses the focused button too";
  EXPECT_EQ(Form1->Button2->Height, 25);
}

}  // namespace
}  // namespace win32test
