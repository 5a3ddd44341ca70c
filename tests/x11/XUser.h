#pragma once
// The session as the user: XTest's pointer and keys. No X header leaks from here.
#include <ostream>

#include "x11/XOnlooker.h"

namespace x11test {

enum class Key { Tab, Space, Return, KeypadEnter, Escape };
std::ostream& operator<<(std::ostream& out, Key key);

class XUser {
 public:
  // `look` finds where a window is, to aim at it.
  XUser(_XDisplay* display, const XOnlooker& look) : display_(display), look_(look) {}

  void Click(WindowId window, int x, int y, int button = 1);
  void MovePointer(WindowId window, int x, int y);
  void PressLeft(bool down);
  // The left button at a point of the screen; returns once the window under the
  // pointer has been sent both the press and the release (a window manager may
  // hold the press in a grab of its own first).
  void ClickOnScreen(int x, int y);
  void Press(Key key, bool shift = false);

 private:
  _XDisplay* display_;
  const XOnlooker& look_;
};

}  // namespace x11test
