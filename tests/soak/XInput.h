#pragma once
// The driver's own connection to the X server: it acts as the user (XTest
// pointer and keys) and as a window manager would (resize, close). No X header
// leaks from here, so the game's Button1 ... Button5 never meet Xlib's macros.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  // On `display`, else $DISPLAY; throws std::runtime_error without one or without XTest.
  explicit XInput(const char* display = nullptr);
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

  // A window manager has announced itself (_NET_SUPPORTING_WM_CHECK) and frames
  // a window mapped now: one that announced itself may not be taking windows yet.
  bool WindowManagerReady();
  // The frame the window manager put round the window: left, right, top, bottom.
  std::optional<std::array<long, 4>> FrameExtents(WindowId window) const;
  bool Reparented(WindowId window) const;  // its parent is no longer the root

  void MovePointer(int x, int y);
  // The left button, pressed and released there; returns once the window under the
  // pointer has been sent both.
  void Click(int x, int y);
  void Press(Key key);
  void Resize(WindowId window, int width, int height);
  void Move(WindowId window, int x, int y);
  // The smallest inside the window asks the window manager for (WM_NORMAL_HINTS).
  std::optional<std::pair<int, int>> MinSize(WindowId window) const;
  // Hands the window the keyboard, as a window manager does when it activates one.
  void Focus(WindowId window);
  // Requests a window manager acts on: a new size, and maximising both ways.
  void AskSize(WindowId window, int width, int height);
  void Maximise(WindowId window);
  // From now on, notes every size the server gives the window; SizesSeen reads them.
  void WatchSizes(WindowId window);
  std::vector<std::pair<int, int>> SizesSeen();
  // The close request a window manager's close button sends.
  void Close(WindowId window);
  // From now on, notes the bells any client rings; WaitForBell takes one of them,
  // false if none came within `seconds`.
  void WatchBells();
  bool WaitForBell(double seconds);

  // Returns once the server has handled everything sent so far.
  void Sync();

 private:
  _XDisplay* display_;
  int bellEvent_ = -1;  // the XKB extension's event code
};

}  // namespace soak
