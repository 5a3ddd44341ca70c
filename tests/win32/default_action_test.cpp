// A button's default action, asked for through oleacc in the game's own process:
// it presses the button as a click does, from the event loop once the call has
// returned, and, as a click, not while the win's box holds the window disabled.
#include "game/TurnButton.h"
#include "win32/Win32Game.h"

#include <oleacc.h>

namespace win32test {
namespace {

HRESULT DoDefaultAction(HWND button) {
  IAccessible* object = nullptr;
  const HRESULT found = AccessibleObjectFromWindow(button, static_cast<DWORD>(OBJID_CLIENT),
                                                   __uuidof(IAccessible), reinterpret_cast<void**>(&object));
  if (FAILED(found)) return found;
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  const HRESULT done = object->accDoDefaultAction(self);
  object->Release();
  return done;
}

using DefaultAction = Win32Game;

TEST_F(DefaultAction, PressesFromTheEventLoopAfterTheCallHasReturned) {
  const std::size_t since = desktop.Events.size();
  const int upright = Form1->Tag;
  EXPECT_EQ(DoDefaultAction(HwndOf(*Form1->Button5)), S_OK);
  EXPECT_EQ(desktop.Events.size(), since) << "pressed inside the call";
  EXPECT_EQ(Form1->Tag, upright);
  ASSERT_TRUE(WaitForBeep(since)) << "the press never came";
  EXPECT_NE(Form1->Tag, upright);
  EXPECT_EQ(GetFocus(), HwndOf(*Form1->Button5)) << "a click takes the focus";
}

TEST_F(DefaultAction, DoesNothingWhileTheWinsBoxIsOpen) {
  // One move from a win: eight tiles stand, and Button1 and Button2 each turn Button1 alone.
  for (vcl::TButton* tile : Tiles()) {
    tile->Tag = 1;
    if (tile != Form1->Button1) TurnButton(false, tile);
  }
  int tick = 0, uprightWhileOpen = -1;
  std::size_t eventsWhileOpen = 0;
  desktop.WhileBoxOpen = [&](HWND box) {
    ++tick;
    if (tick == 2) {
      eventsWhileOpen = desktop.Events.size();
      EXPECT_EQ(DoDefaultAction(HwndOf(*Form1->Button2)), S_OK);
    } else if (tick == 8) {
      // Timers come only when no posted message waits: the press was handled by now.
      uprightWhileOpen = Form1->Tag;
      EXPECT_EQ(desktop.Events.size(), eventsWhileOpen) << desktop.Events.back();
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  };
  EXPECT_EQ(DoDefaultAction(HwndOf(*Form1->Button1)), S_OK);
  ASSERT_TRUE(Pump([&] { return tick >= 8; })) << "no box came of the winning press";
  EXPECT_EQ(uprightWhileOpen, 9);
}

}  // namespace
}  // namespace win32test
