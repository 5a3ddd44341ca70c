// The win: the real message box, closed with the real keyboard.
#include "game/TurnButton.h"
#include "win32/Win32Game.h"

namespace win32test {
namespace {

// One move from a win: eight tiles stand, Button1 lies flat and turns itself alone.
class Win : public Win32Game {
 protected:
  void SetUp() override {
    Win32Game::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be asked
    // for here before the tiles are used.
    if (HasFatalFailure()) return;
    for (vcl::TButton* tile : Tiles()) {
      // Every mask becomes 1, the bit of Button1 alone. A click on Button1 then turns just that
      // tile and brings the eight standing to nine.
      tile->Tag = 1;
      if (tile != Form1->Button1) TurnButton(false, tile);
    }
    ASSERT_EQ(Form1->Tag, 8);
  }

  // What was seen while the box was open. `mainEnabled` and `uprightAfterClickOnATile` start with
  // values the test rejects, so a reading that never took place cannot pass for a good one.
  struct Seen {
    std::string text, title;
    int buttons = 0;
    bool icon = false;
    bool mainEnabled = true;
    int uprightAfterClickOnATile = -1;
  };

  // Wins, then while the box is open reads it, clicks a tile, and closes it with `key`.
  Seen WinAndCloseWith(WORD key) {
    Seen seen;
    int tick = 0;
    // Called again and again while the box is open, with `tick` counting the calls. The second
    // reads the box and clicks a tile; the eighth looks at the outcome and presses the key, which
    // leaves the calls between for the click to take effect.
    desktop.WhileBoxOpen = [&](HWND box) {
      ++tick;
      if (tick == 2) {
        seen.title = TextOf(box);
        seen.mainEnabled = IsWindowEnabled(Main()) != FALSE;
        EnumChildWindows(
            box,
            [](HWND child, LPARAM lParam) -> BOOL {
              // The callback is a plain function pointer and can capture nothing, so `seen`
              // travels through the LPARAM.
              auto* s = reinterpret_cast<Seen*>(lParam);
              wchar_t name[16] = {};
              GetClassNameW(child, name, 16);
              const LONG style = GetWindowLongW(child, GWL_STYLE);
              if (std::wstring(name) == L"Button" && IsWindowVisible(child)) ++s->buttons;
              // A static counts as an icon only if it has the icon style and really holds an
              // image.
              if (std::wstring(name) == L"Static" && (style & SS_TYPEMASK) == SS_ICON &&
                  SendMessageW(child, STM_GETICON, 0, 0) != 0)
                s->icon = true;
              if (std::wstring(name) == L"Static" && GetWindowTextLengthW(child) > 0)
                s->text = TextOf(child);
              return TRUE;
            },
            reinterpret_cast<LPARAM>(&seen));
        ClickOn(HwndOf(*Form1->Button1));
      } else if (tick == 8) {
        // Still 9 if the click was ignored. Had it been taken, Button1 would have turned back and
        // left 8.
        seen.uprightAfterClickOnATile = Form1->Tag;
        SetForegroundWindow(box);
        PressKey(key);
      }
    };
    const std::size_t since = desktop.Events.size();
    ClickOn(HwndOf(*Form1->Button1));
    // Three entries are due: the winning move's beep, the box, and the new deal's beep, which
    // comes after the box has closed.
    EXPECT_TRUE(Pump([&] { return desktop.Events.size() >= since + 3; }))
        << "the winning click did not beep, show the box and deal again";
    // The callback refers to locals of this function, so it must be gone before they are.
    desktop.WhileBoxOpen = nullptr;
    EXPECT_EQ(std::vector<std::string>(desktop.Events.begin() + static_cast<long>(since), desktop.Events.end()),
              (std::vector<std::string>{"beep (shown)", "message win32_tests: Nyertél!", "beep (shown)"}));
    return seen;
  }

  void ExpectANewDeal() {
    EXPECT_EQ(Form1->Tag, 0);
    for (vcl::TButton* tile : Tiles()) {
      // A tile lies flat when it is wider than high.
      EXPECT_LT(tile->Height, tile->Width) << tile->Name() << " lies flat";
      EXPECT_GE(tile->Tag, 1);
      EXPECT_LE(tile->Tag, 511);
    }
  }
};

TEST_F(Win, TheBoxIsOwnedModalWithTheTextOneOkAndNoIconAndClosesOnEnter) {
  const Seen seen = WinAndCloseWith(VK_RETURN);
  EXPECT_EQ(seen.title, "win32_tests") << "the program file's name";
  EXPECT_EQ(seen.text, "Nyertél!");
  EXPECT_EQ(seen.buttons, 1);
  EXPECT_FALSE(seen.icon);
  EXPECT_FALSE(seen.mainEnabled) << "the main window takes no clicks while the box is open";
  EXPECT_EQ(seen.uprightAfterClickOnATile, 9) << "a click on a tile while the box was open was taken";
  ExpectANewDeal();
}

TEST_F(Win, EscapeClosesTheBoxToo) {
  // The result is not needed: WinAndCloseWith itself checks that the box closed and a new deal
  // followed.
  WinAndCloseWith(VK_ESCAPE);
  ExpectANewDeal();
}

}  // namespace
}  // namespace win32test
