// Orca itself plays the game with the test: the test presses keys and reads the
// screen, Orca says what a blind player would hear. What it said is printed.
#include <iostream>

#include "a11y/OrcaSession.h"
#include "x11/PlayedToAWin.h"

namespace a11ytest {
namespace {

using namespace std::chrono_literals;

using x11test::Key;

constexpr int kNewGame = 9;  // after the tiles in the tab order

// Where a tile's description says it stands: its designed place.
std::string Place(int button) {
  const x11test::Point centre = x11test::kButtonCentres[static_cast<std::size_t>(button)];
  return std::to_string((centre.y - 52) / 88 + 1) + ". sor, " +
         std::to_string((centre.x - 77) / 88 + 1) + ". oszlop";
}

// What a button's description says, by its place and how it lies now.
std::string Description(int button, int upright) {
  return std::string(upright & (1 << button) ? "álló" : "fekvő") + ", " + Place(button);
}

class Orca : public OrcaSession {
 protected:
  int Upright() {
    std::optional<int> upright;
    EXPECT_TRUE(x.WaitUntil([&] { return (upright = x11test::UprightOnScreen(x, window)).has_value(); }))
        << "the screen shows something else than the ten buttons";
    return upright.value_or(0);
  }

  // Tabs on to `button`, hearing each button the focus reaches, as they lie now.
  void FocusOn(int button) {
    EXPECT_TRUE(ForgetDescriptions()) << "Orca did not forget the descriptions it had said";
    while (focused != button) {
      const std::size_t since = Spoken().size();
      x.user.Press(Key::Tab);
      focused = (focused + 1) % 10;
      Expect(since, focused == kNewGame
                        ? std::vector<std::string>{"Új játék", roles.pushButton}
                        : std::vector<std::string>{"X", roles.pushButton, Description(focused, Upright())});
    }
  }

  void Expect(std::size_t since, const std::vector<std::string>& words) {
    if (HasFailure()) return;  // one wait run out is enough to read
    std::string all;
    for (const std::string& word : words)
      if (!word.empty()) all += " '" + word + "'";
    EXPECT_TRUE(Hear(since, words)) << "Orca did not say" << all << "; it said:\n" << Transcript();
  }

  std::string Transcript() {
    std::string text;
    for (const std::string& said : Spoken()) text += "  " + said + "\n";
    return text;
  }

  // After a Space on a tile that turned itself, Orca says how it now lies.
  void HearTheTurnOfThePressedTile() {
    if (pressed < 0 || pressed == kNewGame) return;
    const int now = Upright();
    if (((now ^ before) & (1 << pressed)) == 0) return;
    ++selfTurns;
    Expect(pressedAt, {now & (1 << pressed) ? "álló" : "fekvő"});
  }

  int focused = 0;
  int pressed = -1, before = 0, selfTurns = 0;
  std::size_t pressedAt = 0;
};

TEST_F(Orca, SaysTheFrameTheTilesWithTheirPlacesTheTurnsAndTheWin) {
  ASSERT_TRUE(Hear(0, {"Zumbel játék", roles.frame}, 60s))
      << "Orca did not say the frame as it started; it said:\n" << Transcript();
  std::size_t since = Spoken().size();
  x.user.Press(Key::Tab, /*shift=*/true);
  Expect(since, {"Új játék", roles.pushButton});
  since = Spoken().size();
  x.user.Press(Key::Tab);
  Expect(since, {"X", roles.pushButton, "fekvő, 1. sor, 1. oszlop"});
  ASSERT_FALSE(HasFailure());

  // A game brings a tile whose mask holds itself about 39 times in 40; one that
  // never came in five games would be a broken deal.
  for (int game = 0; game < 5 && (game == 0 || selfTurns == 0); ++game) {
    SCOPED_TRACE(::testing::Message() << "game " << game + 1);
    pressed = -1;
    x.wm.Focus(window);
    const std::optional<x11test::WindowId> box = x11test::PlayToAWin(
        x, {[&] { return x11test::UprightOnScreen(x, window); },
            [&](int button) {
              HearTheTurnOfThePressedTile();
              FocusOn(button);
              pressed = button;
              before = Upright();
              pressedAt = Spoken().size();
              x.user.Press(Key::Space);
            }});
    ASSERT_TRUE(box.has_value()) << "no win; Orca said:\n" << Transcript();
    if (saysTheWinningTurn) HearTheTurnOfThePressedTile();
    // The box opens with the focus on its button, window manager or not.
    Expect(pressedAt, {roles.alert, "Nyertél!", "OK", roles.pushButton});

    const std::size_t closing = Spoken().size();
    x.wm.Focus(*box);
    x.user.Press(Key::Return);
    ASSERT_TRUE(x.WaitUntil([&] { return x.InLog({x11test::Happening::Destroyed, *box}); }))
        << "the win's box did not close";
    // And the focus is back on the tile that won, in the window that has the
    // keyboard again: with no window manager, only the game gives it back. An
    // Orca that says only the window hears where the focus is at the next Tab.
    Expect(closing, saysTheTileAfterTheBox
                        ? std::vector<std::string>{"X", roles.pushButton, Place(focused)}
                        : std::vector<std::string>{"Zumbel játék", roles.frame});
    {
      SCOPED_TRACE("the Tab after the box closed");
      FocusOn((focused + 1) % 10);
    }
  }
  EXPECT_GT(selfTurns, 0) << "no tile's mask held itself in five games";
  std::cout << "What Orca said:\n" << Transcript();
}

}  // namespace
}  // namespace a11ytest
