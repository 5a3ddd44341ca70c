#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game/TurnButton.h"
#include "support/BareWindow.h"
#include "support/Bounds.h"
#include "support/RecordingButton.h"
#include "vcl/Random.h"

namespace {

using DealTest = BareWindow;

const vcl::Bounds kFlat{40, 40, 75, 25};
const vcl::Bounds kUpright{65, 15, 25, 75};

TEST_F(DealTest, LeavesAFlatTileWhereItIs) {
  RecordingButton tile(nullptr);
  SetBounds(tile, kFlat);
  tile.Changes.clear();
  window.Tag = 3;

  TurnButton(true, &tile);

  EXPECT_TRUE(tile.Changes.empty());
  EXPECT_EQ(BoundsOf(tile), kFlat);
  EXPECT_GE(tile.Tag, 1);
  EXPECT_LE(tile.Tag, 511);
  EXPECT_EQ(window.Tag, 0);
}

// The tile's Tag and the count are still as they were during the writes, so the
// turn came before the deal.
TEST_F(DealTest, LaysAnUprightTileFlatBeforeDealing) {
  RecordingButton tile(nullptr);
  SetBounds(tile, kUpright);
  tile.Tag = 0;
  tile.Changes.clear();
  window.Tag = 3;

  TurnButton(true, &tile);

  ASSERT_EQ(tile.Changes.size(), 4u);
  for (const RecordingButton::Change& change : tile.Changes) {
    EXPECT_EQ(change.tag, 0);
    EXPECT_EQ(change.count, 3);
  }
  EXPECT_EQ(BoundsOf(tile), kFlat);
  EXPECT_GE(tile.Tag, 1);
  EXPECT_LE(tile.Tag, 511);
  EXPECT_EQ(window.Tag, 0);
}

// As BtUj would visit them: Button1 flat, then Button2 upright. Button1's deal
// has already zeroed the count when Button2 is laid flat, which takes it to -1
// for a moment, and Button2's deal brings it back to 0.
TEST_F(DealTest, CountGoesZeroMinusOneZeroWhenALaterTileIsUpright) {
  RecordingButton button1(nullptr), button2(nullptr);
  SetBounds(button1, kFlat);
  SetBounds(button2, kUpright);
  button1.Changes.clear();
  button2.Changes.clear();
  window.Tag = 1;
  window.Counts.clear();

  TurnButton(true, &button1);
  EXPECT_EQ(window.Tag, 0);

  TurnButton(true, &button2);
  // Each attempt at a mask zeroes the count once; redraws only repeat the 0.
  std::vector<std::int32_t> distinct;
  for (std::int32_t count : window.Counts)
    if (distinct.empty() || distinct.back() != count) distinct.push_back(count);
  EXPECT_EQ(distinct, (std::vector<std::int32_t>{0, -1, 0}));
  ASSERT_EQ(button2.Changes.size(), 4u);
  for (const RecordingButton::Change& change : button2.Changes) EXPECT_EQ(change.count, 0);
  EXPECT_EQ(window.Tag, 0);
  EXPECT_EQ(BoundsOf(button2), kFlat);
  EXPECT_TRUE(button1.Changes.empty());
}

// Many deals in a row from one seed, from both orientations and from any count.
TEST_F(DealTest, MasksLieIn1To511AndEachBitComesUpAboutAQuarterOfTheTime) {
  vcl::RandSeed = 20240;
  constexpr int kDeals = 4000;
  std::array<int, 9> bitSet{};
  vcl::TButton tile(nullptr);
  for (int deal = 0; deal < kDeals; ++deal) {
    SetBounds(tile, deal % 2 == 0 ? kFlat : kUpright);
    window.Tag = deal % 11 - 5;
    TurnButton(true, &tile);
    ASSERT_GE(tile.Tag, 1) << "deal " << deal;
    ASSERT_LE(tile.Tag, 511) << "deal " << deal;
    ASSERT_EQ(window.Tag, 0) << "deal " << deal;
    ASSERT_EQ(BoundsOf(tile), kFlat) << "deal " << deal;
    for (int bit = 0; bit < 9; ++bit)
      if (tile.Tag & (1 << bit)) ++bitSet[bit];
  }
  // One in four, a little more since empty masks are drawn again: about 27%.
  for (int bit = 0; bit < 9; ++bit) {
    EXPECT_GT(bitSet[bit], kDeals * 22 / 100) << "bit " << bit;
    EXPECT_LT(bitSet[bit], kDeals * 33 / 100) << "bit " << bit;
  }
}

// A seed whose first two draws below 512 share no bit, and whose next two do.
std::uint32_t SeedWithEmptyFirstMask() {
  for (std::uint32_t seed = 0;; ++seed) {
    vcl::RandSeed = seed;
    const std::int32_t first = vcl::Random(512) & vcl::Random(512);
    const std::int32_t second = vcl::Random(512) & vcl::Random(512);
    if (first == 0 && second != 0) return seed;
  }
}

TEST_F(DealTest, DrawsAgainWhenThePairOfDrawsHasNoBitInCommon) {
  const std::uint32_t seed = SeedWithEmptyFirstMask();
  vcl::RandSeed = seed;
  for (int draw = 0; draw < 2; ++draw) vcl::Random(512);
  const std::int32_t third = vcl::Random(512);
  const std::int32_t fourth = vcl::Random(512);
  const std::uint32_t afterFourDraws = vcl::RandSeed;

  vcl::TButton tile(nullptr);
  vcl::RandSeed = seed;
  TurnButton(true, &tile);

  EXPECT_EQ(tile.Tag, third & fourth) << "seed " << seed;
  EXPECT_EQ(vcl::RandSeed, afterFourDraws) << "seed " << seed;
  EXPECT_EQ(window.Tag, 0);
}

}  // namespace
