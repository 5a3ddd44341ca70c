#pragma once
// The test's own connection to the X server, kept apart from the game's: it plays
// the user (XTest pointer and keys), the window manager (focus, close, resize) and
// the onlooker (properties, geometry, pixels, bells). No X header leaks from here,
// so the game's Button1 ... Button5 never meet Xlib's macros of the same names.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/Bounds.h"
#include "support/Waiting.h"

struct _XDisplay;

namespace x11test {

using WindowId = unsigned long;
using namespace std::chrono_literals;

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct SizeHints {
  std::optional<std::pair<int, int>> min, max;
};

// What the session has seen happen, in the server's order.
struct Happening {
  enum Kind { Bell, Mapped, Unmapped, Destroyed } kind;
  WindowId window = 0;
  bool operator==(const Happening&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Happening& happening);

enum class Key { Tab, Space, Return, KeypadEnter, Escape };
std::ostream& operator<<(std::ostream& out, Key key);

class XSession {
 public:
  // On `name`, or on $DISPLAY; throws when there is none, or it lacks XKB or XTest.
  explicit XSession(const char* name = nullptr);
  ~XSession();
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

  // Looking.
  // A text property decoded by its type (STRING is Latin-1), as UTF-8.
  std::optional<std::string> Text(WindowId window, const char* property) const;
  std::vector<long> Cardinals(WindowId window, const char* property) const;
  std::optional<std::pair<std::string, std::string>> Class(WindowId window) const;
  std::vector<std::string> AtomNames(WindowId window, const char* property) const;
  std::optional<WindowId> TransientFor(WindowId window) const;
  SizeHints NormalHints(WindowId window) const;
  vcl::Bounds Geometry(WindowId window) const;  // the inside, in root coordinates
  Image Capture(WindowId window) const;
  // A viewable top-level window with this title (_NET_WM_NAME, else WM_NAME), or 0;
  // looked for among the root's children and a window manager's frames' children.
  WindowId FindTopLevel(const std::string& title) const;
  bool Viewable(WindowId window) const;
  // A window manager has announced itself (_NET_SUPPORTING_WM_CHECK) and frames
  // a window mapped now: one that announced itself may not be taking windows yet.
  bool WindowManagerReady();
  // The frame the window manager put round the window: left, right, top, bottom.
  std::optional<std::array<long, 4>> FrameExtents(WindowId window) const;
  bool Reparented(WindowId window) const;  // its parent is no longer the root

  // The user.
  void Click(WindowId window, int x, int y, int button = 1);
  void MovePointer(WindowId window, int x, int y);
  void PressLeft(bool down);
  // The left button at a point of the screen; returns once the window under the
  // pointer has been sent both the press and the release (a window manager may
  // hold the press in a grab of its own first).
  void ClickOnScreen(int x, int y);
  void Press(Key key, bool shift = false);

  // The window manager.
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

  // The X resource database of the screen, which clients read as they connect;
  // nullopt when there is none.
  std::optional<std::string> Resources() const;
  void SetResources(const std::optional<std::string>& resources);
  void RemoveProperty(WindowId window, const char* property);

  // Returns once the server has handled everything sent so far.
  void Sync();

 private:
  void Record(const void* event);
  unsigned long AtomNamed(const char* name) const;

  _XDisplay* display_;
  WindowId pretendManager_ = 0;
  int xkbEventBase_ = 0;
  std::vector<Happening> log_;
  std::size_t bellsFrom_ = 0;  // the log holds no bell not yet taken before this
  WindowId sized_ = 0;
  std::vector<std::pair<int, int>> sizes_;
};

}  // namespace x11test
