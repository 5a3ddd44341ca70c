#include <errno.h>

#include "x11/DesignedLayout.h"
#include "x11/WinningMove.h"

namespace x11test {
namespace {

struct CloseCase {
  const char* name;
  std::function<void(XSession& user, WindowId box)> close;
};

void FocusAndPress(XSession& user, WindowId box, Key key) {
  // A window manager gives the new box the focus, as it does any new window.
  user.Focus(box);
  user.Press(key);
}

// The win's beep, the box, the new deal's beep and the marker move's beep: a beep
// more would be a click or key that reached the main window.
std::vector<Happening> TheWinsBoxThenTheDealAndTheMarker(WindowId box) {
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
  std::vector<vcl::Bounds> targets;
  for (const vcl::TButton* button : {Form1->Button2, Form1->BtUj, Form1->Button1})
    targets.push_back(BoundsOf(*button));
  const BoxSeen seen = Win([&](XSession& user, WindowId box) {
    // The main window has the focus and the pointer: none of this may reach it.
    for (const vcl::Bounds& target : targets) user.Click(window, CentreX(target), CentreY(target));
    user.Press(Key::Space);
    user.Press(Key::Tab);
    user.Press(Key::Space);
    GetParam().close(user, box);
  });
  ASSERT_TRUE(seen.box.has_value()) << "no message box";
  EXPECT_EQ(seen.mainWindowWhileOpen, allUpright);
  EXPECT_EQ(seen.bounds.left, (x.ScreenWidth() - seen.bounds.width) / 2);
  EXPECT_EQ(seen.bounds.top, (x.ScreenHeight() - seen.bounds.height) / 2);
  EXPECT_EQ(seen.title, std::string(program_invocation_short_name));

  // The deal that follows the box.
  EXPECT_EQ(Form1->Tag, 0);
  EXPECT_EQ(LayerButtons(), DesignedButtons());
  for (const vcl::TButton* tile : Tiles()) {
    EXPECT_GE(tile->Tag, 1) << tile->Name();
    EXPECT_LE(tile->Tag, 511) << tile->Name();
  }
  ExpectScreenShowsTheLayer();

  PlayAMarkerMove();
  EXPECT_EQ(SinceTheWin(), TheWinsBoxThenTheDealAndTheMarker(*seen.box));
}

INSTANTIATE_TEST_SUITE_P(
    , WinThenClose,
    ::testing::Values(
        CloseCase{"Enter", [](XSession& u, WindowId b) { FocusAndPress(u, b, Key::Return); }},
        CloseCase{"KeypadEnter",
                  [](XSession& u, WindowId b) { FocusAndPress(u, b, Key::KeypadEnter); }},
        CloseCase{"Space", [](XSession& u, WindowId b) { FocusAndPress(u, b, Key::Space); }},
        CloseCase{"Escape", [](XSession& u, WindowId b) { FocusAndPress(u, b, Key::Escape); }},
        CloseCase{"ClickOnOk",
                  [](XSession& u, WindowId b) {
                    const vcl::Bounds ok = OkButtonOf(u, b);
                    u.Click(b, CentreX(ok), CentreY(ok));
                  }},
        CloseCase{"CloseButton", [](XSession& u, WindowId b) { u.Close(b); }}),
    [](const auto& info) { return std::string(info.param.name); });

using WinWithTheMainWindowClosed = WinningMove;

TEST_F(WinWithTheMainWindowClosed, WhileTheBoxIsOpenTheCloseIsRefusedAndThePlayGoesOn) {
  const BoxSeen seen = Win([&](XSession& user, WindowId box) {
    user.Close(window);
    FocusAndPress(user, box, Key::Return);
  });
  ASSERT_TRUE(seen.box.has_value()) << "no message box";
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(LayerButtons(), DesignedButtons());
  ExpectScreenShowsTheLayer();
  PlayAMarkerMove();
  EXPECT_EQ(SinceTheWin(), TheWinsBoxThenTheDealAndTheMarker(*seen.box));

  x.Close(window);
  EXPECT_TRUE(Pump([&] { return !Form1->Visible(); })) << "the main window no longer closes";
}

}  // namespace
}  // namespace x11test
