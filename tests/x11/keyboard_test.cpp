/*
 * Drives the game by keys and checks the walk of the focus, the keys that press a button, and that
 * Escape leaves the game running. The focus is not queried but found by its effect: a key presses
 * whatever has it, and the tiles that turn, or the new deal, show which button that was. The
 * tiles' tags must therefore be set before a press.
 */
#include <array>

#include "game/TurnButton.h"
#include "x11/InProcessGame.h"

namespace x11test {
namespace {

class Keyboard : public InProcessGame {
 protected:
  std::array<vcl::TButton*, 10> InTabOrder() const {
    const auto t = Tiles();
    return {t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], Form1->BtUj};
  }

  // Presses the focused button with Space and checks that it was `button`; a tile
  // is then turned back, so that walking the tiles never wins.
  void ExpectFocusOn(vcl::TButton& button) {
    SCOPED_TRACE(button.Name());
    if (&button == Form1->BtUj) {
      ExpectNewGame([&] { x.user.Press(Key::Space); });
      // Set again after the deal, as the rest of the walk still tells tiles apart by their tags.
      MaskEachTileByItself();
    } else {
      ExpectMove(button.Tag, [&] { x.user.Press(Key::Space); });
      TurnButton(false, &button);
    }
  }
};

TEST_F(Keyboard, FocusStartsOnButton1AndTabWalksTheTenButtonsInTabOrderBothWays) {
  MaskEachTileByItself();
  const auto order = InTabOrder();
  ExpectFocusOn(*order[0]);
  for (std::size_t i = 1; i < order.size(); ++i) {
    x.user.Press(Key::Tab);
    ExpectFocusOn(*order[i]);
  }
  x.user.Press(Key::Tab);
  ExpectFocusOn(*order[0]);
  // The index is unsigned, so it is tested before it is lowered: the first pass uses 9, as
  // Shift+Tab wraps from Button1 to the last button, and the last pass uses 0.
  for (std::size_t i = order.size(); i-- > 0;) {
    x.user.Press(Key::Tab, /*shift=*/true);
    ExpectFocusOn(*order[i]);
  }
}

class PressingKey : public InProcessGame, public ::testing::WithParamInterface<Key> {};

TEST_P(PressingKey, PressesTheFocusedButtonJustAsAClickDoes) {
  // The mask is 35, for Button1, Button2 and Button6; the second press turns them back.
  Form1->Button1->Tag = 2 | 32 | 1;
  ExpectMove(Form1->Button1->Tag, [&] { x.user.Press(GetParam()); });
  ExpectMove(Form1->Button1->Tag, [&] { x.user.Press(GetParam()); });
  x.user.Press(Key::Tab, /*shift=*/true);
  ExpectNewGame([&] { x.user.Press(GetParam()); });
}

INSTANTIATE_TEST_SUITE_P(, PressingKey,
                         ::testing::Values(Key::Space, Key::Return, Key::KeypadEnter),
                         ::testing::PrintToStringParamName());

TEST_F(Keyboard, EscapeLeavesTheWindowOpen) {
  // Escape gives nothing to wait for, so the Space sent after it serves as the marker: once
  // Button1 turns, Escape has been handled.
  x.user.Press(Key::Escape);
  Form1->Button1->Tag = 1;
  ExpectMove(1, [&] { x.user.Press(Key::Space); });
  EXPECT_TRUE(Form1->Visible());
}

}  // namespace
}  // namespace x11test
