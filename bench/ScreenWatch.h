#pragma once
// What the X server shows, seen from a connection of our own: top-level windows
// appearing, every change to the screen's pixels, and every bell rung. Nothing is polled; the
// caller waits on the server's socket for the next report. Holding this connection open also keeps
// the server from resetting between the programs it watches.
#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

struct Seen {
  enum Kind { Mapped, Damaged, Rang, Retitled };
  Kind kind;
  Window window;
  Clock::time_point at;  // when the report reached us
};

class ScreenWatch {
 public:
  // The display named by DISPLAY; ends the program without one. When tracing,
  // every report is written to stderr as it comes.
  explicit ScreenWatch(bool trace = false);
  ~ScreenWatch();
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  Display* display() const { return display_; }

  // Traced reports are timed from here on from `origin`, in milliseconds.
  void TimeFrom(Clock::time_point origin) { origin_ = origin; }

  // The next report, or nothing once `deadline` has passed. Override-redirect
  // windows (menus, toolkits' helper windows) are not top-level windows, unless
  // counted: Wine with no window manager maps its own framed windows so.
  std::optional<Seen> Next(Clock::time_point deadline);
  void CountOverrideRedirect() { countOverrideRedirect_ = true; }

  // Reports each change of the window's title from now on.
  void WatchTitle(Window window);
  std::string TitleOf(Window window);

  // Takes reports until none came for `quiet`; returns the last damage seen,
  // or nothing if none came. Gives up at `deadline`.
  std::optional<Clock::time_point> SettleFor(Clock::duration quiet, Clock::time_point deadline);
  // Every report until none came for `quiet`, to judge the stillness by more than one measure.
  std::vector<Seen> ReportsUntilStill(Clock::duration quiet, Clock::time_point deadline);

 private:
  Display* display_;
  int damageEvent_ = 0;
  int xkbEvent_ = 0;
  unsigned long damage_ = 0;
  Atom netWmName_ = None;
  bool countOverrideRedirect_ = false;
  bool trace_;
  Clock::time_point origin_ = Clock::now();
};

// The last damage in `reports` before the first `quiet` with none, counted from `from`,
// as SettleFor would have ended there.
std::optional<Clock::time_point> LastChangeBeforeStill(const std::vector<Seen>& reports,
                                                       Clock::time_point from,
                                                       Clock::duration quiet);
