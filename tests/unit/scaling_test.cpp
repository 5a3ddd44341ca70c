/*
 * Starts games at several text resolutions and checks that places, sizes and fonts grow from the
 * 96 dpi design, that floating then works from the scaled places, and that a game can still be
 * won. Expected values come from At and ScaledFlat, except in the first test, which spells its
 * numbers out and so also guards those helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/Bounds.h"
#include "support/DesignedButtons.h"
#include "support/StartedGame.h"

namespace {

// The design is drawn at 96 pixels per inch; halves round away from zero.
std::int32_t At(std::int32_t dpi, std::int32_t designed) {
  // The product is whole and only the division by 96.0 makes a fraction, so halves arrive exactly:
  // 75 at 144 dpi is 112.5 and gives 113, and a font height of -11 is -16.5 and gives -17.
  return static_cast<std::int32_t>(std::lround(designed * dpi / 96.0));
}

// Place and size are each rounded by themselves; the size is not the difference of two rounded
// edges.
vcl::Bounds ScaledFlat(std::int32_t dpi, std::size_t i) {
  return {At(dpi, kDesignedButtons[i].left), At(dpi, kDesignedButtons[i].top),
          At(dpi, kDesignedWidth), At(dpi, kDesignedHeight)};
}

TEST(Scaling, At144DpiTheTilesAreOneAndAHalfTimesTheDesign) {
  StartedGame game(144);
  EXPECT_EQ(BoundsOf(*Form1->Button1), (vcl::Bounds{60, 60, 113, 38}));
  EXPECT_EQ(BoundsOf(*Form1->Button9), (vcl::Bounds{324, 324, 113, 38}));
  EXPECT_EQ(BoundsOf(*Form1->BtUj), (vcl::Bounds{468, 192, 113, 38}));
  EXPECT_EQ(Form1->Button1->Font.Height, -24);
  EXPECT_EQ(Form1->BtUj->Font.Height, -20);
  EXPECT_EQ(Form1->Font.Height, -17);
  EXPECT_EQ(Form1->Width, 623);
  EXPECT_EQ(Form1->Height, 473);
}

TEST(Scaling, PlacesSizesAndFontsFollowTheDesktopsTextResolution) {
  for (std::int32_t dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(::testing::Message() << dpi << " dpi");
    StartedGame game(dpi);
    EXPECT_EQ(Form1->PixelsPerInch, dpi);
    EXPECT_EQ(Form1->Left, At(dpi, 199));
    EXPECT_EQ(Form1->Top, At(dpi, 139));
    EXPECT_EQ(Form1->Width, At(dpi, 415));
    EXPECT_EQ(Form1->Height, At(dpi, 315));
    EXPECT_EQ(Form1->Constraints.MinWidth, At(dpi, 415));
    EXPECT_EQ(Form1->Constraints.MinHeight, At(dpi, 315));
    EXPECT_EQ(Form1->Font.Height, At(dpi, -11));
    const auto buttons = game.Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      SCOPED_TRACE(kDesignedButtons[i].name);
      EXPECT_EQ(BoundsOf(*buttons[i]), ScaledFlat(dpi, i));
      EXPECT_EQ(buttons[i]->Font.Height, At(dpi, kDesignedButtons[i].fontHeight));
    }
  }
}

// The scaled places are where the buttons rest; they float from there.
TEST(Scaling, ScaledButtonsFloatFromTheirScaledPlaces) {
  StartedGame game(144);
  // Taken before any resize, as both the measure to double and the way back. WindowResized wants
  // the client size, not the outer one.
  const std::int32_t width = Form1->ClientWidth(), height = Form1->ClientHeight();
  Form1->WindowResized(Form1->Left, Form1->Top, 2 * width, 2 * height);
  // Button1's centre (116, 79) doubles to (232, 158).
  EXPECT_EQ(BoundsOf(*Form1->Button1), (vcl::Bounds{176, 139, 113, 38}));
  Form1->WindowResized(Form1->Left, Form1->Top, width, height);
  const auto buttons = game.Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(BoundsOf(*buttons[i]), ScaledFlat(144, i)) << kDesignedButtons[i].name;
}

// Whatever sides the scaling gives, they stay unequal, a turn keeps the
// centre, and a win still ends in a fresh all-flat deal.
TEST(Scaling, TheGamePlaysToAWinAtAnyResolution) {
  for (std::int32_t dpi : {120, 144, 192}) {
    SCOPED_TRACE(::testing::Message() << dpi << " dpi");
    StartedGame game(dpi);
    const auto tiles = game.Tiles();
    // 511 has all nine bits set, so one click stands every tile up and wins at once.
    tiles[0]->Tag = 511;

    std::vector<vcl::Bounds> atWin;
    // The tiles stand only while the message is open; by the time Click returns, the new deal has
    // laid them flat, so their bounds are caught here.
    game.desktop.WhileMessageOpen = [&](const std::string&) {
      for (vcl::TButton* tile : tiles) atWin.push_back(BoundsOf(*tile));
    };
    tiles[0]->Click();

    // Without a win the list would be empty, and the loop below would read past its end.
    ASSERT_EQ(atWin.size(), tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      SCOPED_TRACE(kDesignedButtons[i].name);
      const vcl::Bounds flat = ScaledFlat(dpi, i);
      EXPECT_NE(flat.width, flat.height);
      EXPECT_EQ(atWin[i].width, flat.height);
      EXPECT_EQ(atWin[i].height, flat.width);
      // Centres use halves rounded down: a flat tile 113 wide has its centre 56 from the left, and
      // upright, 38 wide, 19 from the left. The turn must move the left edge by the difference,
      // 37.
      EXPECT_EQ(CentreX(atWin[i]), CentreX(flat));
      EXPECT_EQ(CentreY(atWin[i]), CentreY(flat));
      EXPECT_EQ(BoundsOf(*tiles[i]), flat);
      // A dealt mask names at least one tile and no bit beyond the ninth.
      EXPECT_GE(tiles[i]->Tag, 1);
      EXPECT_LE(tiles[i]->Tag, 511);
    }
    EXPECT_EQ(game.desktop.Events,
              (std::vector<std::string>{"beep", "message " + game.application.Title + ": Nyertél!",
                                        "beep"}));
    EXPECT_EQ(Form1->Tag, 0);
  }
}

}  // namespace
