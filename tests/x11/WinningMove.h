#pragma once
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "x11/InProcessGame.h"

namespace x11test {

// What the user's side saw of the message box while the game sat in its modal loop.
struct BoxSeen {
  std::optional<WindowId> box;
  vcl::Bounds bounds;
  std::optional<std::string> title;
  std::vector<vcl::Bounds> mainWindowWhileOpen;
};

// A game one move from a win: eight tiles stand, Button1 lies flat and turns itself.
// While the winning click's message box holds the game's thread, a second thread
// with its own connection plays the user and reports what it saw.
class WinningMove : public InProcessGame {
 protected:
  void SetUp() override;

  // Clicks Button1, waits for the box, runs `whileOpen`, and returns once the
  // game is out of its modal loop again.
  BoxSeen Win(const std::function<void(XSession& x, WindowId box)>& whileOpen);

  // The log's bells and box comings and goings since the winning click.
  std::vector<Happening> SinceTheWin() const;

  // A move whose beep proves that all the events before it have been handled.
  void PlayAMarkerMove();

  std::vector<vcl::Bounds> allUpright;  // the screen that the winning click leaves
  std::size_t logAtWin = 0;
};

// The OK button: the widest thing drawn in the box.
vcl::Bounds OkButtonOf(XSession& x, WindowId box);

}  // namespace x11test
