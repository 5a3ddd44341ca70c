/*
 * Runs TurnButton on single tiles and checks that a quarter turn swaps the sides, keeps the centre
 * and adjusts the count of upright tiles in the window's Tag. One test compares the recorded
 * sequence of writes, the other turns a tile twice and expects its starting bounds and count back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/TurnButton.h"
#include "support/BareWindow.h"
#include "support/Bounds.h"
#include "support/RecordingButton.h"

namespace {

using TurnButtonTest = BareWindow;

struct QuarterTurn {
  vcl::Bounds before;
  vcl::Bounds after;
};

// Halves round down, and the centres still agree: across, 40 + 75 / 2 = 77 = 65 + 25 / 2; down, 40
// + 25 / 2 = 52 = 15 + 75 / 2.
const QuarterTurn kQuarterTurns[] = {
    {{40, 40, 75, 25}, {65, 15, 25, 75}},
    {{65, 15, 25, 75}, {40, 40, 75, 25}},
    {{50, 50, 94, 31}, {82, 18, 31, 94}},
    {{82, 18, 31, 94}, {50, 50, 94, 31}},
};

TEST_F(TurnButtonTest, AMoveTurnsAboutTheCentreInFourSeparateWrites) {
  for (const QuarterTurn& turn : kQuarterTurns) {
    SCOPED_TRACE(::testing::Message() << turn.before << " -> " << turn.after);
    RecordingButton tile(nullptr);
    SetBounds(tile, turn.before);
    tile.Tag = 1234;
    window.Tag = 4;
    // Drops whatever the setup above recorded, so that the comparison sees the turn's own writes
    // alone.
    tile.Changes.clear();

    TurnButton(false, &tile);

    const vcl::Bounds& b = turn.before;
    const vcl::Bounds& a = turn.after;
    // Height, Width, Top, Left, one change each, with the count moved only after them.
    const std::vector<RecordingButton::Change> writes = {
        {{b.left, b.top, b.width, b.width}, 1234, 4},
        {{b.left, b.top, b.height, b.width}, 1234, 4},
        {{b.left, a.top, b.height, b.width}, 1234, 4},
        {{a.left, a.top, b.height, b.width}, 1234, 4},
    };
    EXPECT_EQ(tile.Changes, writes);
    EXPECT_EQ(BoundsOf(tile), a);
    EXPECT_EQ(CentreX(a), CentreX(b));
    EXPECT_EQ(CentreY(a), CentreY(b));
    // From 4, a tile that ends upright adds one and a tile that ends flat takes one away.
    EXPECT_EQ(window.Tag, a.height > a.width ? 5 : 3);
    EXPECT_EQ(tile.Tag, 1234);
  }
}

// Any two unequal sides, odd or even, anywhere: the centre holds and two turns
// give back the very same bounds; the Tag, whatever it holds, is left alone.
TEST_F(TurnButtonTest, TwoTurnsRestoreTheBoundsExactly) {
  const struct {
    vcl::Bounds bounds;
    std::int32_t tag;
  } cases[] = {
      {{40, 40, 75, 25}, 3},       {{50, 50, 94, 31}, 0},      {{0, 0, 31, 94}, -1},
      {{-7, -3, 10, 3}, 512 | 32}, {{100, 200, 113, 38}, 511}, {{5, 9, 2, 1}, INT32_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bounds);
    vcl::TButton tile(nullptr);
    SetBounds(tile, c.bounds);
    tile.Tag = c.tag;
    window.Tag = 0;
    // Taken from the bounds before the turn: a tile that begins upright brings the count from 0 to
    // -1.
    const bool upright = c.bounds.height > c.bounds.width;

    TurnButton(false, &tile);
    const vcl::Bounds once = BoundsOf(tile);
    EXPECT_EQ(once.width, c.bounds.height);
    EXPECT_EQ(once.height, c.bounds.width);
    EXPECT_EQ(CentreX(once), CentreX(c.bounds));
    EXPECT_EQ(CentreY(once), CentreY(c.bounds));
    EXPECT_EQ(window.Tag, upright ? -1 : 1);

    TurnButton(false, &tile);
    EXPECT_EQ(BoundsOf(tile), c.bounds);
    EXPECT_EQ(window.Tag, 0);
    EXPECT_EQ(tile.Tag, c.tag);
  }
}

}  // namespace
