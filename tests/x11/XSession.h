#pragma once
// The test's own connection to the X server, kept apart from the game's, and what
// it has seen happen: bells and top-level windows mapped. It acts in three roles,
// each of its own: the user (`user`: XTest pointer and keys), the window manager
// (`wm`: focus, close, resize) and the onlooker (`look`: properties, geometry,
// pixels). No X header leaks from here, so the game's Button1 ... Button5 never
// meet Xlib's macros of the same names.
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "support/Waiting.h"
#include "x11/XOnlooker.h"
#include "x11/XUser.h"
#include "x11/XWindowManager.h"

namespace x11test {

// What the session has seen happen, in the server's order.
struct Happening {
  enum Kind { Bell, Mapped, Unmapped, Destroyed } kind;
  WindowId window = 0;
  bool operator==(const Happening&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Happening& happening);

class XSession {
  _XDisplay* display_;  // first, as the roles are made on it

 public:
  // On `name`, or on $DISPLAY; throws when there is none, or it lacks XKB or XTest.
  explicit XSession(const char* name = nullptr);
  ~XSession();  // unmarks a screen the window manager role marked as managed
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  WindowId Root() const;
  int ScreenWidth() const;
  int ScreenHeight() const;

  // From now on, records bells and the mapping of top-level windows.
  void Watch();
  // Reads what has arrived, without waiting.
  void Drain();
  // Reads events until `done` holds; false if the deadline came first.
  bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience);
  const std::vector<Happening>& Log() const { return log_; }
  std::size_t Count(Happening::Kind kind, std::size_t since = 0) const;
  // The first top-level window mapped at or after log entry `since`.
  std::optional<WindowId> MappedSince(std::size_t since) const;
  bool InLog(Happening happening, std::size_t since = 0) const;
  // Takes the next bell the log holds that no earlier call took; false if none
  // rang within `limit`.
  bool WaitForBell(std::chrono::milliseconds limit = kPatience);
  // From now on, notes every size the server gives the window; SizesSeen takes them.
  void WatchSizes(WindowId window);
  std::vector<std::pair<int, int>> SizesSeen();

  // Returns once the server has handled everything sent so far.
  void Sync();

  const XOnlooker look;
  XUser user;
  XWindowManager wm;

 private:
  void Record(const void* event);

  int xkbEventBase_ = 0;
  std::vector<Happening> log_;
  std::size_t bellsFrom_ = 0;  // the log holds no bell not yet taken before this
  WindowId sized_ = 0;
  std::vector<std::pair<int, int>> sizes_;
};

}  // namespace x11test
