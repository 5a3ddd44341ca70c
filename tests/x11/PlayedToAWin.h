#pragma once
#include <array>
#include <functional>
#include <optional>

#include "x11/XSession.h"

namespace x11test {

struct Point {
  int x, y;
};

// The buttons' centres in client coordinates: the tiles in mask-bit order, then
// BtUj. A turn never moves them.
inline constexpr std::array<Point, 10> kButtonCentres = {{{77, 52}, {253, 52}, {77, 140},
                                                          {253, 140}, {165, 52}, {165, 140},
                                                          {77, 228}, {165, 228}, {253, 228},
                                                          {349, 140}}};

// How a player meets the game: seeing which tiles stand, and pressing a button
// (0 ... 8 the tiles in mask-bit order, 9 the new game).
struct Seat {
  std::function<std::optional<int>()> upright;
  std::function<void(int button)> press;
};

// Plays the game to a win from outside, as a person with a notepad would: presses
// each tile once to learn from the screen which tiles it turns, works out which
// tiles to press to stand all nine up, and deals again when no set of presses
// can. Returns the message box that the win brought up.
std::optional<WindowId> PlayToAWin(XSession& x, const Seat& seat);
// The same in the game's own X window, with the mouse.
std::optional<WindowId> PlayToAWin(XSession& x, WindowId window);

// The tiles that stand upright in a picture of the client area, as a mask;
// nullopt while it shows something other than the ten buttons at their places.
std::optional<int> UprightIn(const Image& client);
// The same for the game's own X window.
std::optional<int> UprightOnScreen(XSession& x, WindowId window);

}  // namespace x11test
