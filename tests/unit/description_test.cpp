#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/RecordingPlatform.h"
#include "support/StartedGame.h"

// What a screen reader hears of each tile: its orientation, and its row and
// column by the designed grid, which the bit order does not follow.
namespace {

std::string Place(int row, int column) {
  return std::to_string(row) + ". sor, " + std::to_string(column) + ". oszlop";
}

struct GridPlace {
  int bit, row, column;
};
constexpr GridPlace kGrid[] = {{0, 1, 1}, {4, 1, 2}, {1, 1, 3}, {2, 2, 1}, {5, 2, 2},
                               {3, 2, 3}, {6, 3, 1}, {7, 3, 2}, {8, 3, 3}};

// `uprightMask`: the tiles expected to stand, by mask bit.
void ExpectEveryTile(const StartedGame& game, std::int32_t uprightMask) {
  for (const GridPlace& g : kGrid) {
    const std::string orientation = uprightMask & (1 << g.bit) ? "álló" : "fekvő";
    EXPECT_EQ(game.Tiles()[g.bit]->Description(), orientation + ", " + Place(g.row, g.column))
        << "Button" << g.bit + 1;
  }
}

TEST(TileDescription, EachTileSaysItLiesFlatAtItsDesignedPlace) {
  for (std::int32_t dpi : {96, 144}) {
    SCOPED_TRACE(::testing::Message() << dpi << " dpi");
    StartedGame game(dpi);
    ExpectEveryTile(game, 0);
    EXPECT_EQ(Form1->BtUj->Description(), "");
    EXPECT_EQ(Form1->Description(), "");
  }
}

TEST(TileDescription, ATurnChangesItOnceAndTheWidgetSetHearsOfIt) {
  StartedGame game;
  game.Tiles()[5]->Tag = 32;
  vcl::recording::Calls().clear();

  game.Tiles()[5]->Click();
  EXPECT_EQ(vcl::recording::CallsOf("description"),
            std::vector<std::string>{"Button6 álló, " + Place(2, 2)});

  vcl::recording::Calls().clear();
  game.Tiles()[5]->Click();
  EXPECT_EQ(vcl::recording::CallsOf("description"),
            std::vector<std::string>{"Button6 fekvő, " + Place(2, 2)});
}

TEST(TileDescription, TheGridPlaceStaysWhileTilesFloatAndTurn) {
  StartedGame game;
  // Eight tiles stand up about their moved centres; a ninth would win and deal anew.
  game.Tiles()[0]->Tag = 255;
  Form1->WindowResized(Form1->Left, Form1->Top, 900, 700);
  game.Tiles()[0]->Click();

  ExpectEveryTile(game, 255);
}

}  // namespace
