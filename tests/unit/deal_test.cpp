#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

// A tile that notes every mask written to it: each attempt of a deal.
class MaskNotingTile : public vcl::TButton {
 public:
  MaskNotingTile() : vcl::TButton(nullptr) {}
  std::vector<std::int32_t> Masks;

 protected:
  void TagChanged() override { Masks.push_back(Tag); }
};

// Whether `hits` in `trials` lie within five standard deviations of a chance `p`:
// a deal that follows the rules fails it about once in two million seeds.
::testing::AssertionResult NearChance(int hits, int trials, double p) {
  const double expected = trials * p;
  const double margin = 5 * std::sqrt(trials * p * (1 - p));
  if (std::abs(hits - expected) <= margin) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << hits << " in " << trials << ", expected " << expected
                                       << " +- " << margin;
}

// The rules, whatever the generator: two draws below 512 ANDed set each of the
// nine bits with a chance of one in four; a pair with no bit in common, a chance
// of (3/4)^9, is drawn again, so a dealt mask is never 0 and carries each bit with
// a chance of (1/4) / (1 - (3/4)^9). Many deals in a row from one seed, from both
// orientations and from any count.
TEST_F(DealTest, EachBitComesUpAQuarterOfTheTimeAndAnEmptyPairIsDrawnAgain) {
  vcl::RandSeed = 20240;
  constexpr int kDeals = 20000;
  const double noBit = std::pow(0.75, 9);
  int attempts = 0, emptyAttempts = 0;
  std::array<int, 9> inAttempts{}, inDeals{};
  MaskNotingTile tile;
  for (int deal = 0; deal < kDeals; ++deal) {
    SetBounds(tile, deal % 2 == 0 ? kFlat : kUpright);
    window.Tag = deal % 11 - 5;
    tile.Masks.clear();
    TurnButton(true, &tile);
    ASSERT_FALSE(tile.Masks.empty()) << "deal " << deal;
    for (std::size_t attempt = 0; attempt + 1 < tile.Masks.size(); ++attempt)
      ASSERT_EQ(tile.Masks[attempt], 0) << "deal " << deal << " was drawn again after a mask";
    ASSERT_GE(tile.Tag, 1) << "deal " << deal;
    ASSERT_LE(tile.Tag, 511) << "deal " << deal;
    ASSERT_EQ(window.Tag, 0) << "deal " << deal;
    ASSERT_EQ(BoundsOf(tile), kFlat) << "deal " << deal;
    for (const std::int32_t mask : tile.Masks) {
      ++attempts;
      if (mask == 0) ++emptyAttempts;
      for (int bit = 0; bit < 9; ++bit)
        if (mask & (1 << bit)) ++inAttempts[bit];
    }
    for (int bit = 0; bit < 9; ++bit)
      if (tile.Tag & (1 << bit)) ++inDeals[bit];
  }
  EXPECT_TRUE(NearChance(emptyAttempts, attempts, noBit)) << "pairs with no bit in common";
  for (int bit = 0; bit < 9; ++bit) {
    EXPECT_TRUE(NearChance(inAttempts[bit], attempts, 0.25)) << "bit " << bit << " in the pairs";
    EXPECT_TRUE(NearChance(inDeals[bit], kDeals, 0.25 / (1 - noBit))) << "bit " << bit << " dealt";
  }
}

}  // namespace
