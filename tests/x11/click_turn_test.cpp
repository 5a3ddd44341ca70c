#include <cstdint>
#include <functional>

#include "x11/InProcessGame.h"

namespace x11test {
namespace {

struct ClickCase {
  const char* name;
  int clicked;  // 0 for Button1
  std::int32_t mask;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class ClickOnTile : public InProcessGame, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickOnTile, TurnsExactlyTheMasksTilesAboutTheirCentresAndBackAgain) {
  vcl::TButton& clicked = *Tiles()[static_cast<std::size_t>(GetParam().clicked)];
  clicked.Tag = GetParam().mask;
  ExpectMove(GetParam().mask, [&] { Click(clicked); });
  ExpectMove(GetParam().mask, [&] { Click(clicked); });
}

INSTANTIATE_TEST_SUITE_P(
    , ClickOnTile,
    ::testing::Values(ClickCase{"OwnAndAnotherBit", 5, 34},     // Button2 and Button6
                      ClickCase{"OtherTilesOnly", 0, 2 | 256},  // Button2 and Button9, not itself
                      ClickCase{"OneOtherTile", 4, 32},         // Button6 alone
                      ClickCase{"HighBitsIgnored", 2, 512 | 1024 | 4},
                      ClickCase{"AllButItself", 8, 255}),
    [](const auto& info) { return std::string(info.param.name); });

using ClickOnNewGame = InProcessGame;

TEST_F(ClickOnNewGame, LaysTheStandingTilesFlatAndDealsAfresh) {
  Form1->Button7->Tag = 64 | 2 | 256;
  ExpectMove(64 | 2 | 256, [&] { Click(*Form1->Button7); });
  ExpectNewGame([&] { Click(*Form1->BtUj); });
}


// Presses, clicks and drags that a desktop push button does not take for a click.
class NotAClick : public InProcessGame {
 protected:
  // Runs `act` on Button5, then clicks Button1; once Button1 has turned, and the
  // screen shows it, everything before has been handled.
  void ExpectNoMove(const std::function<void(const vcl::Bounds& tile)>& act) {
    vcl::TButton& tile = *Form1->Button5;
    vcl::TButton& marker = *Form1->Button1;
    tile.Tag = 16;
    marker.Tag = 1;
    const vcl::Bounds before = BoundsOf(tile), markerBefore = BoundsOf(marker);
    const std::size_t bells = x.Count(Happening::Bell);
    act(before);
    Click(marker);
    ASSERT_TRUE(Pump([&] { return BoundsOf(marker) != markerBefore; }))
        << "the marker tile never turned";
    ExpectScreenShowsTheLayer();
    x.Drain();
    EXPECT_EQ(BoundsOf(tile), before);
    EXPECT_EQ(x.Count(Happening::Bell), bells + 1);
  }

  // Waits until the screen shows the button's top-left corner in `colour`, or not.
  void WaitForCorner(const vcl::Bounds& tile, std::uint32_t colour, bool equal) {
    EXPECT_TRUE(Pump([&] {
      return (x.look.Capture(window).At(tile.left, tile.top) == colour) == equal;
    })) << "the tile's corner never showed the colour looked for";
  }
};

TEST_F(NotAClick, ReleasedOffTheTile) {
  ExpectNoMove([&](const vcl::Bounds& t) {
    const std::uint32_t raised = x.look.Capture(window).At(t.left, t.top);
    x.user.MovePointer(window, CentreX(t), CentreY(t));
    x.user.PressLeft(true);
    WaitForCorner(t, raised, false);  // drawn pressed in
    x.user.MovePointer(window, CentreX(t), t.top + t.height + 20);
    WaitForCorner(t, raised, true);  // drawn raised again, as the pointer left it
    x.user.PressLeft(false);
  });
}

TEST_F(NotAClick, OnTheWindowBesideTheTiles) {
  ExpectNoMove([&](const vcl::Bounds&) { x.user.Click(window, 5, 5); });
}

TEST_F(NotAClick, MiddleOrRightButton) {
  for (int button : {2, 3}) {
    SCOPED_TRACE(button);
    ExpectNoMove(
        [&](const vcl::Bounds& t) { x.user.Click(window, CentreX(t), CentreY(t), button); });
  }
}

}  // namespace
}  // namespace x11test
