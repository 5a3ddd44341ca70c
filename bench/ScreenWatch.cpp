/*
 * Turns X events into a stream of timed reports and finds when the screen came to rest. The
 * constructor subscribes to damage, bells and window mapping on the root; Next translates one
 * event at a time, and the other waits are built on it. ReportsUntilStill records the stream, and
 * LastChangeBeforeStill judges such a record without touching the server, so one record can be
 * judged by several limits. Reports are consumed as they are read: whatever one call takes, no
 * later call sees.
 */
#include "ScreenWatch.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

double Since(Clock::time_point origin, Clock::time_point at) {
  return std::chrono::duration<double, std::milli>(at - origin).count();
}

// A program's window may be gone by the time we ask it to close; that is no fault.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

ScreenWatch::ScreenWatch(bool trace) : display_(XOpenDisplay(nullptr)), trace_(trace) {
  if (display_ == nullptr) {
    std::fprintf(stderr, "cannot open the X display\n");
    std::exit(2);
  }
  // Xlib's default handler would end the process on an error. This setting holds for the whole
  // process, not just this connection.
  XSetErrorHandler(&IgnoreError);
  int error = 0;
  // Extensions get their event numbers from the server at run time, so Next compares against the
  // bases stored here and below.
  if (!XDamageQueryExtension(display_, &damageEvent_, &error)) {
    std::fprintf(stderr, "the X server has no DAMAGE extension\n");
    std::exit(2);
  }
  int opcode = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display_, &opcode, &xkbEvent_, &error, &major, &minor)) {
    std::fprintf(stderr, "the X server has no XKEYBOARD extension\n");
    std::exit(2);
  }
  XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  const Window root = DefaultRootWindow(display_);
  // Reports the mapping of the root's direct children, which is what makes a window top-level
  // here.
  XSelectInput(display_, root, SubstructureNotifyMask);
  netWmName_ = XInternAtom(display_, "_NET_WM_NAME", False);
  // Damage on the root covers drawing into every window on the screen, so the
  // program's subwindows and a toolkit's helper windows are counted without a race.
  damage_ = XDamageCreate(display_, root, XDamageReportRawRectangles);
  // Drops the report of the whole screen that a new damage object starts with.
  XSync(display_, True);
}

ScreenWatch::~ScreenWatch() {
  XDamageDestroy(display_, damage_);
  XCloseDisplay(display_);
}

// Returns the first event that fits a kind of report and silently drops the others. The queue is
// emptied before the deadline is looked at, so a report that has already arrived is still returned
// after it.
std::optional<Seen> ScreenWatch::Next(Clock::time_point deadline) {
  for (;;) {
    // XPending also flushes buffered requests and reads the socket, so poll below sleeps only when
    // Xlib holds no event.
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      // The time of reading, on the same clock as the start of the program, so the two can be
      // subtracted.
      const auto at = Clock::now();
      if (event.type == damageEvent_ + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (trace_)
          std::fprintf(stderr, "%9.3f damage %dx%d+%d+%d\n", Since(origin_, at), damage.area.width,
                       damage.area.height, damage.area.x, damage.area.y);
        return Seen{Seen::Damaged, damage.drawable, at};
      }
      if (event.type == xkbEvent_ &&
          reinterpret_cast<const XkbAnyEvent&>(event).xkb_type == XkbBellNotify) {
        if (trace_) std::fprintf(stderr, "%9.3f bell\n", Since(origin_, at));
        return Seen{Seen::Rang, None, at};
      }
      if (event.type == PropertyNotify &&
          (event.xproperty.atom == XA_WM_NAME || event.xproperty.atom == netWmName_)) {
        if (trace_)
          std::fprintf(stderr, "%9.3f title of 0x%lx\n", Since(origin_, at), event.xproperty.window);
        return Seen{Seen::Retitled, event.xproperty.window, at};
      }
      if (event.type == MapNotify && (countOverrideRedirect_ || !event.xmap.override_redirect)) {
        if (trace_)
          std::fprintf(stderr, "%9.3f mapped 0x%lx\n", Since(origin_, at), event.xmap.window);
        return Seen{Seen::Mapped, event.xmap.window, at};
      }
    }
    // Rounded up, so the last fraction of a millisecond sleeps 1 ms instead of spinning on a zero
    // timeout. It is worked out anew after each wake-up, since events that give no report must not
    // extend the wait.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd socket{ConnectionNumber(display_), POLLIN, 0};
    poll(&socket, 1, static_cast<int>(left.count()));
  }
}

std::optional<Clock::time_point> ScreenWatch::SettleFor(Clock::duration quiet,
                                                        Clock::time_point deadline) {
  // Taken before the reports are gathered, so the first quiet stretch is counted from the call.
  const auto from = Clock::now();
  return LastChangeBeforeStill(ReportsUntilStill(quiet, deadline), from, quiet);
}

void ScreenWatch::WatchTitle(Window window) {
  // This replaces whatever events this connection had selected on the window before; other
  // clients' selections are untouched.
  XSelectInput(display_, window, PropertyChangeMask);
  XFlush(display_);
}

std::string ScreenWatch::TitleOf(Window window) {
  XTextProperty text{};
  std::string title;
  // Prefers _NET_WM_NAME and falls back to the older WM_NAME when that is missing or empty. The
  // bytes are returned as they are, without converting their encoding, and a window with neither
  // gives an empty string.
  if (XGetTextProperty(display_, window, &text, netWmName_) == 0 || text.nitems == 0)
    XGetWMName(display_, window, &text);
  if (text.value != nullptr) {
    title.assign(reinterpret_cast<const char*>(text.value), text.nitems);
    XFree(text.value);
  }
  return title;
}

std::vector<Seen> ScreenWatch::ReportsUntilStill(Clock::duration quiet, Clock::time_point deadline) {
  std::vector<Seen> reports;
  auto still = Clock::now();
  // Each report of any kind restarts the quiet period, but never past `deadline`. With 300 ms of
  // quiet and reports at 100 and 250 ms, the wait ends at 550 ms.
  while (const auto seen = Next(std::min(deadline, still + quiet))) {
    still = seen->at;
    reports.push_back(*seen);
  }
  return reports;
}

// Expects the reports in order of time. With `from` at 0, a quiet of 300 ms and damage at 120, 400
// and 800 ms, the gaps are 120, 280 and 400, so the third ends the search and 400 is returned.
std::optional<Clock::time_point> LastChangeBeforeStill(const std::vector<Seen>& reports,
                                                       Clock::time_point from,
                                                       Clock::duration quiet) {
  std::optional<Clock::time_point> last;
  auto still = from;
  for (const Seen& seen : reports) {
    if (seen.at - still >= quiet) break;
    still = seen.at;
    // Bells, titles and mappings restart the stillness but are not changes to the picture, so
    // without damage the result is empty.
    if (seen.kind == Seen::Damaged) last = seen.at;
  }
  return last;
}
