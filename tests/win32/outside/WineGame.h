#pragma once
#include <optional>

#include "x11/XSession.h"

namespace wineplay {

using namespace x11test;

// Wine draws the window's frame itself, inside the X window: a border this wide
// on every side, and under the top one a title bar whose height comes with Wine's
// version and caption font, so it is measured (the client area starts 23 rows
// down in Wine 8, 30 in Wine 10).
constexpr int kBorder = 4;

// The tiles that stand upright on the screen, as a mask; nullopt while the client
// area shows something other than nine tiles and the new-game button at their places.
std::optional<int> UprightOnScreen(XSession& x, WindowId window);

// How a player presses a button: 0 ... 8 a tile in mask-bit order, 9 the new game.
class Hands {
 public:
  virtual ~Hands() = default;
  virtual void Press(int button) = 0;
};

// Clicks at the button's centre with the mouse.
class Mouse : public Hands {
 public:
  Mouse(XSession& x, WindowId window) : x_(x), window_(window) {}
  void Press(int button) override;

 private:
  XSession& x_;
  WindowId window_;
  std::optional<int> clientTop_;  // measured at the first press, once the window is drawn
};

// Tab to the button, then Space; the focus starts on Button1, the first tab stop,
// and tab order is mask-bit order.
class Keyboard : public Hands {
 public:
  explicit Keyboard(XSession& x) : x_(x) {}
  void Press(int button) override;

 private:
  XSession& x_;
  int focus_ = 0;
};

// Plays to a win as a person with a notepad would: presses each tile once to see
// which tiles it turns, works out the presses that stand all nine up, and deals
// again when none can. Returns the box that the win brought up.
std::optional<WindowId> PlayToAWin(XSession& x, WindowId window, Hands& hands);

}  // namespace wineplay
