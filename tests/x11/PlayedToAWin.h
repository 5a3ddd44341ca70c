#pragma once
#include <optional>

#include "x11/XSession.h"

namespace x11test {

// Plays the game in `window` to a win from outside, as a person with a notepad
// would: clicks each tile once to learn from the screen which tiles it turns,
// works out which tiles to click to stand all nine up, and deals again when no
// set of clicks can. Returns the message box that the win brought up.
std::optional<WindowId> PlayToAWin(XSession& x, WindowId window);

// The tiles that stand upright on the screen, as a mask; nullopt while the
// screen shows something other than nine tiles at their places.
std::optional<int> UprightOnScreen(XSession& x, WindowId window);

}  // namespace x11test
