#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/TurnButton.h"
#include "support/RecordingPlatform.h"
#include "support/StartedGame.h"
#include "vcl/Random.h"

// The handler walks the mask from bit 0 up. Which tile turns first, and which
// tile gets which mask for a given seed, follow from that order alone.
namespace {

std::vector<std::string> BoundsWrites() {
  std::vector<std::string> names;
  for (const std::string& call : vcl::recording::CallsOf("bounds"))
    names.push_back(call.substr(0, call.find(' ')));
  return names;
}

TEST(BitOrder, AMoveTurnsItsTilesFromBitZeroUpEachWithFourWrites) {
  StartedGame game;
  game.Tiles()[5]->Tag = 2 | 32 | 256;
  vcl::recording::Calls().clear();

  game.Tiles()[5]->Click();

  const std::vector<std::string> expected = {"Button2", "Button2", "Button2", "Button2",
                                             "Button6", "Button6", "Button6", "Button6",
                                             "Button9", "Button9", "Button9", "Button9"};
  EXPECT_EQ(BoundsWrites(), expected);
}

// The masks a lone tile is dealt one after another from a seed, which the deal's
// own tests hold to the rules; a new game must hand them out from Button1 on.
TEST(BitOrder, ANewGameDealsTheSeedsMasksToButton1First) {
  const struct {
    std::uint32_t seed;
  } cases[] = {{0}, {1}, {12345}, {86399999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "seed " << c.seed);
    StartedGame game;
    vcl::RandSeed = c.seed;
    vcl::TButton lone(nullptr);
    lone.Width = 75;
    lone.Height = 25;
    std::array<std::int32_t, 9> expected{};
    for (std::int32_t& mask : expected) {
      TurnButton(true, &lone);
      mask = lone.Tag;
    }
    vcl::RandSeed = c.seed;

    Form1->BtUj->Click();

    const auto tiles = game.Tiles();
    for (std::size_t bit = 0; bit < tiles.size(); ++bit)
      EXPECT_EQ(tiles[bit]->Tag, expected[bit]) << "Button" << bit + 1;
  }
}

}  // namespace
