#pragma once
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "ui/MainForm.h"
#include "vcl/Application.h"
#include "x11/XSession.h"

namespace x11test {

// The game's real window in the test's own process, on the real desktop, so a
// test can set the game up through the layer, act on the screen with real X
// events, and then read both the layer and the screen.
// A quarter turn as seen from outside: the sides swap, the centre stays put.
vcl::Bounds Turned(const vcl::Bounds& r);

class InProcessGame : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Lets the game handle its events, and reads the test's, until `done` holds.
  bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience);
  // Pumps until what the screen shows matches the layer's buttons, then compares.
  void ExpectScreenShowsTheLayer();

  std::array<vcl::TButton*, 9> Tiles() const;
  std::vector<vcl::Bounds> LayerButtons() const;  // sorted, like ShapesOn
  // Clicks the middle of the control, as the user would.
  void Click(const vcl::TControl& control);
  // Gives every tile a mask of itself alone, so a press shows which button it reached.
  void MaskEachTileByItself();
  // Runs `press`, which should play a move of `mask`, and checks that it did: one
  // beep, exactly the mask's tiles turned about their centres, the upright count
  // kept, and the screen showing it all.
  void ExpectMove(std::int32_t mask, const std::function<void()>& press);
  // Runs `press`, which should deal a new game, and checks it did.
  void ExpectNewGame(const std::function<void()>& press);

  XSession x;
  vcl::TApplication application;
  WindowId window = 0;
};

}  // namespace x11test
