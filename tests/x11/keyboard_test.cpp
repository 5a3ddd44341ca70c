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
      ExpectNewGame([&] { x.Press(Key::Space); });
      MaskEachTileByItself();
    } else {
      ExpectMove(button.Tag, [&] { x.Press(Key::Space); });
      TurnButton(false, &button);
    }
  }
};

TEST_F(Keyboard, FocusStartsOnButton1AndTabWalksTheTenButtonsInTabOrderBothWays) {
  MaskEachTileByItself();
  const auto order = InTabOrder();
  ExpectFocusOn(*order[0]);
  for (std::size_t i = 1; i < order.size(); ++i) {
    x.Press(Key::Tab);
    ExpectFocusOn(*order[i]);
  }
  x.Press(Key::Tab);
  ExpectFocusOn(*order[0]);
  for (std::size_t i = order.size(); i-- > 0;) {
    x.Press(Key::Tab, /*shift=*/true);
    ExpectFocusOn(*order[i]);
  }
}

class PressingKey : public InProcessGame, public ::testing::WithParamInterface<Key> {};

TEST_P(PressingKey, PressesTheFocusedButtonJustAsAClickDoes) {
  Form1->Button1->Tag = 2 | 32 | 1;
  ExpectMove(Form1->Button1->Tag, [&] { x.Press(GetParam()); });
  ExpectMove(Form1->Button1->Tag, [&] { x.Press(GetParam()); });
  x.Press(Key::Tab, /*shift=*/true);
  ExpectNewGame([&] { x.Press(GetParam()); });
}

INSTANTIATE_TEST_SUITE_P(, PressingKey,
                         ::testing::Values(Key::Space, Key::Return, Key::KeypadEnter),
                         ::testing::PrintToStringParamName());

TEST_F(Keyboard, EscapeLeavesTheWindowOpen) {
  x.Press(Key::Escape);
  Form1->Button1->Tag = 1;
  ExpectMove(1, [&] { x.Press(Key::Space); });
  EXPECT_TRUE(Form1->Visible());
}

}  // namespace
}  // namespace x11test
