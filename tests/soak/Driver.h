#pragma once
// Plays the live game through the X server, one event at a time, and checks the
// game's rules after every event and around every click the game takes.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "soak/BoxCloser.h"
#include "soak/GameState.h"
#include "soak/LiveGame.h"
#include "x11/XSession.h"

namespace soak {

struct Tally {
  long events = 0, clicks = 0, keys = 0, resizes = 0, deals = 0, wins = 0;
};

class Driver {
 public:
  // `whileBoxOpen` runs on the closer's thread once a message box is seen.
  explicit Driver(std::function<void(XSession&)> whileBoxOpen = {});

  // Each event returns false once a rule has broken; Failures() says which.
  // A point of the button, from its top left, one pixel in from its edges at least;
  // where another button overlaps it there, that one takes the click.
  bool ClickButton(std::size_t button, int insideX, int insideY);
  // The button itself, at its centre unless another button lies over that.
  bool ClickOwn(std::size_t button);
  bool ClickAt(int clientX, int clientY);  // anywhere in the window's inside
  bool Press(Key key, bool shift = false);
  bool Resize(int clientWidth, int clientHeight);
  // Moves the window's inside there, as a window manager lets a client do.
  bool Move(int clientX, int clientY);
  // Asks the window manager to maximise the window.
  bool Maximise();
  // Deals until the deal can be won, then clicks its way to the win.
  bool PlayToWin();
  // Asks the window to close, as a window manager's close button does.
  bool Close();

  const GameState& Now() const { return now_; }
  vcl::Bounds Client() const { return client_; }
  const Tally& Counts() const { return tally_; }
  const std::vector<std::string>& Failures() const { return rules_->Failures(); }
  std::vector<SeenBox> LastBoxes() const { return lastBoxes_; }
  XSession& X() { return x_; }
  WindowId Window() const { return window_; }

 private:
  bool Event(const std::string& what, const std::function<void()>& act,
             std::optional<std::size_t> expectedClick, bool resize);
  void BeforeClick(std::size_t button);
  void AfterClick(std::size_t button);
  // The window as the server shows it matches the record: after each resize and at the end.
  void CheckShown();

  LiveGame game_;
  XSession x_;
  BoxCloser closer_;
  WindowId window_ = 0;
  vcl::Bounds client_;  // the window's inside on the screen
  GameState now_;
  std::optional<Rules> rules_;
  // The button the keyboard reaches, as the driver follows it: the first in tab
  // order when the window takes the focus, then the one last clicked or tabbed to.
  std::size_t focus_ = 0;
  GameState beforeClick_;
  bool inClick_ = false;
  bool winDue_ = false;
  std::vector<SeenBox> lastBoxes_;
  Tally tally_;
  std::deque<std::string> recent_;  // the last few events, told with a failure
};

}  // namespace soak
