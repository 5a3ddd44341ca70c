/*
 * Clicks buttons of a started game and checks the tiles' bounds, the Tags and the desktop's events
 * afterwards. Tag has three roles: on a tile it is the mask of tiles to turn, on Form1 the count
 * of upright tiles, and on BtUj the mask of tiles a new game visits. Form1 is valid only while a
 * StartedGame lives, so each test makes one first; its events start out empty, so what is recorded
 * comes from the test's own actions.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/TurnButton.h"
#include "support/Bounds.h"
#include "support/StartedGame.h"
#include "support/TileStates.h"

namespace {

std::array<std::int32_t, 9> TagsOf(const std::array<vcl::TButton*, 9>& tiles) {
  std::array<std::int32_t, 9> tags{};
  for (std::size_t i = 0; i < tiles.size(); ++i) tags[i] = tiles[i]->Tag;
  return tags;
}

// 511 has exactly the nine low bits set, so the range means at least one tile in the mask and no
// higher bit. A tile whose Tag the caller zeroed can pass only if it was dealt.
void ExpectAllFlatAndFreshlyDealt(const StartedGame& game) {
  const auto tiles = game.Tiles();
  for (std::size_t bit = 0; bit < tiles.size(); ++bit) {
    SCOPED_TRACE(kDesignedButtons[bit].name);
    EXPECT_EQ(BoundsOf(*tiles[bit]), DesignedFlat(bit));
    EXPECT_GE(tiles[bit]->Tag, 1);
    EXPECT_LE(tiles[bit]->Tag, 511);
  }
  EXPECT_EQ(Form1->Tag, 0);
}

// Stands up the tiles of `bits` as moves would, keeping the count true.
void StandUp(const StartedGame& game, std::initializer_list<std::size_t> bits) {
  // Turned directly, not by a click, so no beep is recorded and Events later holds just what the
  // tested click caused.
  for (std::size_t bit : bits) TurnButton(false, game.Tiles()[bit]);
}

// Bits from 9 up must have no effect, the sign bit included. -512 has all of those set and the
// nine low ones clear, so it turns nothing, while -512 | 128 | 4 turns bits 7 and 2.
TEST(Move, TurnsTheTilesOfTheNineLowBitsOfTheSendersTag) {
  const struct {
    std::size_t clicked;
    std::int32_t tag;
    std::set<std::size_t> turned;
  } cases[] = {
      {0, 32, {5}},  // the clicked tile's own bit is not in its mask
      {5, 32, {5}},
      {2, 1 | 256, {0, 8}},
      {3, 512 | 32, {5}},
      {4, static_cast<std::int32_t>(0x80000020u), {5}},
      {6, -512, {}},
      {7, 0x7ffffe00 | 2 | 1, {0, 1}},
      {8, -512 | 128 | 4, {2, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << kDesignedButtons[c.clicked].name << " Tag " << c.tag);
    StartedGame game;
    const auto tiles = game.Tiles();
    tiles[c.clicked]->Tag = c.tag;
    // Taken after the tested Tag is set, so the comparison below shows that a move leaves all nine
    // masks alone.
    const auto tags = TagsOf(tiles);

    tiles[c.clicked]->Click();

    for (std::size_t bit = 0; bit < tiles.size(); ++bit) {
      SCOPED_TRACE(kDesignedButtons[bit].name);
      EXPECT_EQ(BoundsOf(*tiles[bit]),
                c.turned.contains(bit) ? DesignedUpright(bit) : DesignedFlat(bit));
    }
    EXPECT_EQ(TagsOf(tiles), tags);
    // The game starts with every tile flat, so the count equals the number of tiles turned.
    EXPECT_EQ(Form1->Tag, static_cast<std::int32_t>(c.turned.size()));
    EXPECT_EQ(game.desktop.Events, std::vector<std::string>{"beep"});
  }
}

TEST(NewGame, LaysUprightTilesFlatAndDealsNineMasks) {
  StartedGame game;
  StandUp(game, {1, 4, 8});
  ASSERT_EQ(Form1->Tag, 3);
  // No deal ever gives 0, so each tile must be dealt to pass.
  for (vcl::TButton* tile : game.Tiles()) tile->Tag = 0;

  Form1->BtUj->Click();

  ExpectAllFlatAndFreshlyDealt(game);
  EXPECT_EQ(Form1->BtUj->Tag, 511);
  EXPECT_EQ(game.desktop.Events, std::vector<std::string>{"beep"});
}

// A mask of all nine turns every tile; only the exact name "BtUj" deals instead.
TEST(NewGame, OnlyTheNameBtUjMakesANewGame) {
  const struct {
    const char* sender;
    const char* name;
  } moves[] = {{"Button1", "Button1"}, {"BtUj", "btUj"}, {"BtUj", "BtUj "}};
  for (const auto& move : moves) {
    SCOPED_TRACE(::testing::Message() << move.sender << " named '" << move.name << "'");
    StartedGame game;
    auto* sender = static_cast<vcl::TButton*>(Form1->FindComponent(move.sender));
    sender->Name = move.name;
    sender->Tag = 511;
    // Stays -1 if no message opens, which is what a new game in place of a move would give. The
    // count has to be read while the box is open, because the deal after a win sets it back to 0.
    int uprightAtMessage = -1;
    game.desktop.WhileMessageOpen = [&](const std::string&) { uprightAtMessage = Form1->Tag; };

    sender->Click();

    EXPECT_EQ(uprightAtMessage, 9);
  }
}

// Visits only Button1 and Button2: Button1 is laid flat and both are dealt,
// while Button3 stands as it was with its Tag, though the deal zeroed the count.
TEST(NewGame, TheTagOfBtUjSaysWhichTilesItVisits) {
  StartedGame game;
  StandUp(game, {0, 2});
  const auto tiles = game.Tiles();
  for (vcl::TButton* tile : tiles) tile->Tag = 0;
  Form1->BtUj->Tag = 1 | 2;

  Form1->BtUj->Click();

  EXPECT_EQ(BoundsOf(*tiles[0]), DesignedFlat(0));
  EXPECT_EQ(BoundsOf(*tiles[2]), DesignedUpright(2));
  EXPECT_GE(tiles[0]->Tag, 1);
  EXPECT_GE(tiles[1]->Tag, 1);
  // A deal never gives 0, so a Tag still at 0 shows that the tile was not visited.
  for (std::size_t bit = 2; bit < tiles.size(); ++bit) EXPECT_EQ(tiles[bit]->Tag, 0);
  EXPECT_EQ(Form1->Tag, 0);
  EXPECT_EQ(game.desktop.Events, std::vector<std::string>{"beep"});
}

TEST(Win, NineUprightOnlyCountsWhenNoneFallsInTheSameClick) {
  StartedGame game;
  StandUp(game, {0, 1, 2, 3, 4, 5, 6, 7});
  const auto tiles = game.Tiles();
  // Bits are walked from 0 up, so the count goes from 8 to 7 as Button1 falls and back to 8 as
  // Button9 rises, and never reaches 9.
  tiles[4]->Tag = 256 | 1;  // raises Button9, lays Button1 flat
  const auto tags = TagsOf(tiles);

  tiles[4]->Click();

  EXPECT_EQ(Form1->Tag, 8);
  EXPECT_EQ(BoundsOf(*tiles[8]), DesignedUpright(8));
  EXPECT_EQ(BoundsOf(*tiles[0]), DesignedFlat(0));
  EXPECT_EQ(TagsOf(tiles), tags);
  EXPECT_EQ(game.desktop.Events, std::vector<std::string>{"beep"});
}

TEST(Win, TurnsBeepsShowsTheMessageThenDealsAndBeepsAgain) {
  StartedGame game;
  StandUp(game, {0, 1, 2, 3, 4, 5, 6, 7});
  const auto tiles = game.Tiles();
  for (vcl::TButton* tile : tiles) tile->Tag = 0;
  // 256 is bit 8, Button9, the one tile still flat, so this click takes the count from 8 to 9.
  tiles[0]->Tag = 256;
  const auto tags = TagsOf(tiles);
  const std::string message = "message " + game.application.Title + ": Nyertél!";

  // Counts the openings, since the checks inside the callback would be skipped unnoticed if it
  // never ran.
  int opened = 0;
  game.desktop.WhileMessageOpen = [&](const std::string& text) {
    ++opened;
    EXPECT_EQ(text, "Nyertél!");
    EXPECT_EQ(game.desktop.Events, (std::vector<std::string>{"beep", message}));
    // Still the winning position: nothing is dealt while the box is open.
    for (std::size_t bit = 0; bit < tiles.size(); ++bit)
      EXPECT_EQ(BoundsOf(*tiles[bit]), DesignedUpright(bit)) << kDesignedButtons[bit].name;
    EXPECT_EQ(TagsOf(tiles), tags);
    EXPECT_EQ(Form1->Tag, 9);
  };

  tiles[0]->Click();

  EXPECT_EQ(opened, 1);
  EXPECT_EQ(game.desktop.Events, (std::vector<std::string>{"beep", message, "beep"}));
  ExpectAllFlatAndFreshlyDealt(game);
}

}  // namespace
