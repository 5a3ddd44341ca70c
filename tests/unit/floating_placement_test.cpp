#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/Bounds.h"
#include "support/DesignedButtons.h"
#include "support/RecordingPlatform.h"
#include "support/StartedGame.h"
#include "support/TileStates.h"

namespace {

// The designed outer size 415 x 315 leaves this client area inside the classic frame.
constexpr std::int32_t kClientWidth = 407;
constexpr std::int32_t kClientHeight = 288;

struct ClientSize {
  std::int32_t width, height;
};

// Nearest whole number to value * to / from, for positive numbers.
std::int32_t Nearest(std::int32_t value, std::int32_t to, std::int32_t from) {
  return static_cast<std::int32_t>((2LL * value * to + from) / (2LL * from));
}

// Where a button of `bounds` at the designed client size floats to for `size`.
vcl::Bounds Floated(const vcl::Bounds& bounds, ClientSize size) {
  return {Nearest(CentreX(bounds), size.width, kClientWidth) - bounds.width / 2,
          Nearest(CentreY(bounds), size.height, kClientHeight) - bounds.height / 2, bounds.width,
          bounds.height};
}

void Resize(ClientSize size) {
  Form1->WindowResized(Form1->Left, Form1->Top, size.width, size.height);
}

void ExpectButtonsFloatedTo(const StartedGame& game, ClientSize size) {
  const auto buttons = game.Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(BoundsOf(*buttons[i]), Floated(DesignedFlat(i), size)) << kDesignedButtons[i].name;
}

TEST(FloatingPlacement, TheWindowStartsWithTheDesignedClientArea) {
  StartedGame game;
  EXPECT_EQ(Form1->ClientWidth(), kClientWidth);
  EXPECT_EQ(Form1->ClientHeight(), kClientHeight);
}

TEST(FloatingPlacement, DoublingTheClientAreaDoublesEveryCentre) {
  StartedGame game;
  Resize({2 * kClientWidth, 2 * kClientHeight});
  EXPECT_EQ(Form1->Width, 2 * kClientWidth + vcl::recording::kFrameWidth);
  EXPECT_EQ(Form1->Height, 2 * kClientHeight + vcl::recording::kFrameHeight);
  // Centres (77, 52) ... (349, 140) become (154, 104) ... (698, 280).
  const vcl::Bounds doubled[] = {
      {117, 92, 75, 25},  {469, 92, 75, 25},  {117, 268, 75, 25}, {469, 268, 75, 25},
      {293, 92, 75, 25},  {293, 268, 75, 25}, {117, 444, 75, 25}, {293, 444, 75, 25},
      {469, 444, 75, 25}, {661, 268, 75, 25},
  };
  const auto buttons = game.Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(BoundsOf(*buttons[i]), doubled[i]) << kDesignedButtons[i].name;
}

const ClientSize kSizes[] = {
    {600, 400}, {1000, 700}, {408, 289}, {1912, 1053}, {555, 333}, {814, 576}, {407, 288},
};

TEST(FloatingPlacement, EveryButtonKeepsItsSizeAndTheFractionOfItsCentre) {
  StartedGame game;
  for (const ClientSize& size : kSizes) {
    SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
    Resize(size);
    ExpectButtonsFloatedTo(game, size);
  }
}

// Places come from the design every time, so rounding never piles up.
TEST(FloatingPlacement, ManyResizesBackAndForthLeaveNoDrift) {
  StartedGame game;
  for (int round = 0; round < 50; ++round)
    for (const ClientSize& size : kSizes) Resize(size);
  Resize({kClientWidth, kClientHeight});
  const auto buttons = game.Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(BoundsOf(*buttons[i]), DesignedFlat(i)) << kDesignedButtons[i].name;
}

TEST(FloatingPlacement, ATileTurnedAfterEnlargingTurnsAboutItsMovedCentre) {
  StartedGame game;
  vcl::TButton* tile = Form1->Button6;
  tile->Tag = 32;
  const ClientSize doubled{2 * kClientWidth, 2 * kClientHeight};
  Resize(doubled);
  ASSERT_EQ(BoundsOf(*tile), (vcl::Bounds{293, 268, 75, 25}));

  tile->Click();
  EXPECT_EQ(BoundsOf(*tile), (vcl::Bounds{318, 243, 25, 75}));
  EXPECT_EQ(Form1->Tag, 1);

  // The turned tile floats about the same centre a flat one would have.
  const vcl::Bounds upright = DesignedUpright(5);
  for (const ClientSize& size : kSizes) {
    SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
    Resize(size);
    EXPECT_EQ(BoundsOf(*tile), Floated(upright, size));
  }
  EXPECT_EQ(BoundsOf(*tile), upright);

  // Turned back at an odd size, it lies flat about its centre there, and the
  // designed client area brings back the designed place exactly.
  Resize({600, 400});
  const vcl::Bounds before = BoundsOf(*tile);
  tile->Click();
  EXPECT_EQ(CentreX(BoundsOf(*tile)), CentreX(before));
  EXPECT_EQ(CentreY(BoundsOf(*tile)), CentreY(before));
  Resize({kClientWidth, kClientHeight});
  EXPECT_EQ(BoundsOf(*tile), DesignedFlat(5));
  EXPECT_EQ(Form1->Tag, 0);
}

// Turns at odd sizes used to re-anchor each tile where its rounded centre lay,
// so every resize after a turn could add a pixel. Heights of 324 and 468 put
// every designed centre on a half pixel, where rounding is the least forgiving:
// turning at 297 and then at 468 caught a fraction that came back from a turn
// one bit off and rounded down.
TEST(FloatingPlacement, TurnsBetweenResizesNeverMoveACentreOffItsFraction) {
  StartedGame game;
  const auto tiles = game.Tiles();
  // Each tile turns only itself and Button9 is never clicked, so no win deals
  // a new game midway.
  for (std::size_t bit = 0; bit < tiles.size(); ++bit) tiles[bit]->Tag = 1 << bit;
  const ClientSize sizes[] = {{1000, 297}, {409, 468}, {600, 324}, {1913, 1053}, {555, 333},
                              {407, 288},  {811, 577}, {700, 700}, {413, 290},   {1280, 469}};
  unsigned upright = 0;
  for (int round = 0; round < 20; ++round) {
    for (std::size_t step = 0; step < std::size(sizes); ++step) {
      const ClientSize size = sizes[step];
      Resize(size);
      for (std::size_t bit = 0; bit + 1 < tiles.size(); ++bit) {
        tiles[bit]->Click();
        upright ^= 1u << bit;
      }
      const auto buttons = game.Buttons();
      for (std::size_t i = 0; i < buttons.size(); ++i) {
        const vcl::Bounds designed = DesignedFlat(i);
        const bool turned = i < tiles.size() && (upright >> i & 1u) != 0;
        const vcl::Bounds now = BoundsOf(*buttons[i]);
        ASSERT_EQ(now.width, turned ? designed.height : designed.width)
            << kDesignedButtons[i].name << " in round " << round << ", step " << step;
        ASSERT_EQ(CentreX(now), Nearest(CentreX(designed), size.width, kClientWidth))
            << kDesignedButtons[i].name << " in round " << round << ", step " << step;
        ASSERT_EQ(CentreY(now), Nearest(CentreY(designed), size.height, kClientHeight))
            << kDesignedButtons[i].name << " in round " << round << ", step " << step;
      }
    }
  }
  Resize({kClientWidth, kClientHeight});
  for (std::size_t bit = 0; bit < tiles.size(); ++bit)
    EXPECT_EQ(BoundsOf(*tiles[bit]), (upright >> bit & 1u) != 0 ? DesignedUpright(bit)
                                                                 : DesignedFlat(bit))
        << kDesignedButtons[bit].name;
}

}  // namespace
