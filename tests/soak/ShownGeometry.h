#pragma once
// The game's window as the X server shows it, held against the layer's record:
// the window's inside is as large as the form says, and each button is drawn
// where the layer placed it, its frame on its own edges and the window's
// background just outside them, wherever no other button lies over the spot.
// Read over a connection of its own; no X header leaks from here.
#include <array>
#include <string>
#include <vector>

#include "support/Bounds.h"
#include "x11/XSession.h"

namespace soak {

// Lets the game draw until the server shows what the record says, at most
// `limit`; then what still differs, in words, or nothing.
std::vector<std::string> ShownDifferences(x11test::WindowId window,
                                          const std::array<vcl::Bounds, 10>& bounds,
                                          int clientWidth, int clientHeight,
                                          std::chrono::milliseconds limit);

}  // namespace soak
