#pragma once
// The driver's own connection to the X server: it acts as the user (XTest
// pointer and keys) and as a window manager would (resize, close). No X header
// leaks from here, so the game's Button1 ... Button5 never meet Xlib's macros.
#include <string>

struct _XDisplay;

namespace soak {

using WindowId = unsigned long;

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  int CentreX() const { return x + width / 2; }
  int CentreY() const { return y + height / 2; }
  bool Contains(int px, int py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

enum class Key { Tab, ShiftTab, Space, Enter };
const char* NameOf(Key key);

class XInput {
 public:
  XInput();  // on $DISPLAY; throws std::runtime_error without it or without XTest
  ~XInput();
  XInput(const XInput&) = delete;
  XInput& operator=(const XInput&) = delete;

  int ScreenWidth() const;
  int ScreenHeight() const;

  // A viewable top-level window with this title (_NET_WM_NAME, else WM_NAME), or 0.
  WindowId FindTopLevel(const std::string& title) const;
  bool Viewable(WindowId window) const;
  // The window's inside, in screen coordinates.
  Rect Geometry(WindowId window) const;

  void MovePointer(int x, int y);
  void Click(int x, int y);  // the left button, pressed and released there
  void Press(Key key);
  void Resize(WindowId window, int width, int height);
  // Hands the window the keyboard, as a window manager does when it activates one.
  void Focus(WindowId window);
  // The close request a window manager's close button sends.
  void Close(WindowId window);
  // Returns once the server has handled everything sent so far.
  void Sync();

 private:
  _XDisplay* display_;
};

}  // namespace soak
