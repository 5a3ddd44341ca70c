/*
 * Plays a winning move, closes the message box it brings up in one of several ways, and checks
 * what the player is left with. Win runs a callback while the box is open and returns what was
 * seen of it; the tests then inspect the new deal. Each ends with a marker move and compares the
 * whole event record since the win, so a stray beep or window event fails them.
 */
#include <errno.h>

#include "x11/DesignedLayout.h"
#include "x11/WinningMove.h"

namespace x11test {
namespace {

// The close action runs inside Win's callback, with the box still open. The name becomes the
// test's suffix, so it must be unique and made of letters, digits or underscores.
struct CloseCase {
  const char* name;
  std::function<void(XSession& x, WindowId box)> close;
};

void FocusAndPress(XSession& x, WindowId box, Key key) {
  // A window manager gives the new box the focus, as it does any new window.
  x.wm.Focus(box);
  x.user.Press(key);
}

// The win's beep, the box, the new deal's beep and the marker move's beep: a beep
// more would be a click or key that reached the main window.
std::vector<Happening> TheWinsBoxThenTheDealAndTheMarker(WindowId box) {
  // The order counts, as the list is compared whole: one bell before the box is mapped, two after
  // it is destroyed.
  return {{Happening::Bell},
          {Happening::Mapped, box},
          {Happening::Unmapped, box},
          {Happening::Destroyed, box},
          {Happening::Bell},
          {Happening::Bell}};
}

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class WinThenClose : public WinningMove, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WinThenClose, BoxOpensCentredAndIgnoresTheMainWindowThenANewGameIsDealt) {
  // Worked out before the winning move, so the callback needs only plain coordinates and never
  // reads the form's buttons.
  std::vector<vcl::Bounds> targets;
  for (const vcl::TButton* button : {Form1->Button2, Form1->BtUj, Form1->Button1})
    targets.push_back(BoundsOf(*button));
  const BoxSeen seen = Win([&](XSession& x, WindowId box) {
    // The main window has the focus and the pointer: none of this may reach it.
    for (const vcl::Bounds& target : targets)
      x.user.Click(window, CentreX(target), CentreY(target));
    // If keys got through, Space would press the focused button, Tab would move the focus and the
    // second Space would press another.
    x.user.Press(Key::Space);
    x.user.Press(Key::Tab);
    x.user.Press(Key::Space);
    GetParam().close(x, box);
  });
  ASSERT_TRUE(seen.box.has_value()) << "no message box";
  EXPECT_EQ(seen.mainWindowWhileOpen, allUpright);
  // Halves round down: a box 301 wide on a 1024 wide screen belongs at 361.
  EXPECT_EQ(seen.bounds.left, (x.ScreenWidth() - seen.bounds.width) / 2);
  EXPECT_EQ(seen.bounds.top, (x.ScreenHeight() - seen.bounds.height) / 2);
  // glibc's name for the running program, declared in errno.h: the test binary's file name without
  // its directory.
  EXPECT_EQ(seen.title, std::string(program_invocation_short_name));

  // The deal that follows the box.
  EXPECT_EQ(Form1->Tag, 0);
  EXPECT_EQ(LayerButtons(), DesignedButtons());
  for (const vcl::TButton* tile : Tiles()) {
    // A tile's Tag is a mask with one bit for each of nine tiles: at least one bit is set, and 511
    // is all nine.
    EXPECT_GE(tile->Tag, 1) << tile->Name();
    EXPECT_LE(tile->Tag, 511) << tile->Name();
  }
  ExpectScreenShowsTheLayer();

  // Must come before SinceTheWin is read, because its bell is the last entry expected there.
  PlayAMarkerMove();
  EXPECT_EQ(SinceTheWin(), TheWinsBoxThenTheDealAndTheMarker(*seen.box));
}

INSTANTIATE_TEST_SUITE_P(
    , WinThenClose,
    ::testing::Values(
        CloseCase{"Enter", [](XSession& x, WindowId b) { FocusAndPress(x, b, Key::Return); }},
        CloseCase{"KeypadEnter",
                  [](XSession& x, WindowId b) { FocusAndPress(x, b, Key::KeypadEnter); }},
        CloseCase{"Space", [](XSession& x, WindowId b) { FocusAndPress(x, b, Key::Space); }},
        CloseCase{"Escape", [](XSession& x, WindowId b) { FocusAndPress(x, b, Key::Escape); }},
        CloseCase{"ClickOnOk",
                  [](XSession& x, WindowId b) {
                    const vcl::Bounds ok = OkButtonOf(x, b);
                    x.user.Click(b, CentreX(ok), CentreY(ok));
                  }},
        CloseCase{"CloseButton", [](XSession& x, WindowId b) { x.wm.Close(b); }}),
    [](const auto& info) { return std::string(info.param.name); });

using WinWithTheMainWindowClosed = WinningMove;

TEST_F(WinWithTheMainWindowClosed, WhileTheBoxIsOpenTheCloseIsRefusedAndThePlayGoesOn) {
  // The close request goes in before Return dismisses the box, so it arrives while the box is
  // still open.
  const BoxSeen seen = Win([&](XSession& x, WindowId box) {
    x.wm.Close(window);
    FocusAndPress(x, box, Key::Return);
  });
  ASSERT_TRUE(seen.box.has_value()) << "no message box";
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(LayerButtons(), DesignedButtons());
  ExpectScreenShowsTheLayer();
  PlayAMarkerMove();
  EXPECT_EQ(SinceTheWin(), TheWinsBoxThenTheDealAndTheMarker(*seen.box));

  // The same request with no box open must now work, which shows that the refusal ended with the
  // box.
  x.wm.Close(window);
  EXPECT_TRUE(Pump([&] { return !Form1->Visible(); })) << "the main window no longer closes";
}

}  // namespace
}  // namespace x11test
