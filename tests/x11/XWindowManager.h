#pragma once
// The session as the window manager, or as a tool that asks one: focus, close,
// resize and move, the requests a manager acts on, and the marks a manager
// leaves on the screen. No X header leaks from here.
#include <optional>
#include <string>

#include "x11/XOnlooker.h"

namespace x11test {

class XWindowManager {
 public:
  explicit XWindowManager(_XDisplay* display) : display_(display) {}
  XWindowManager(const XWindowManager&) = delete;
  XWindowManager& operator=(const XWindowManager&) = delete;

  void Focus(WindowId window);
  void Close(WindowId window);  // WM_DELETE_WINDOW, as the title bar's close button sends it
  void Resize(WindowId window, int width, int height);
  void Move(WindowId window, int x, int y);
  // Requests a window manager acts on: a new size, and maximising both ways.
  void AskSize(WindowId window, int width, int height);
  void Maximise(WindowId window);

  // Marks the screen as managed by a window manager that never acts (the
  // EWMH check and a list of supported hints naming the frame request), or,
  // with `stale`, as left behind by one that has gone: its window no longer
  // carries the mark. Unmarked again by Unmanaged or when the session ends.
  void PretendManaged(bool stale);
  void Unmanaged();

  void SetResources(const std::optional<std::string>& resources);
  void RemoveProperty(WindowId window, const char* property);

 private:
  _XDisplay* display_;
  WindowId pretendManager_ = 0;
};

}  // namespace x11test
