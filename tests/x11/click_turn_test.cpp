#include <cstdint>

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

}  // namespace
}  // namespace x11test
