/*
 * Records events from one X connection in a log that tests wait on and search. Watch and
 * WatchSizes choose what the server reports, Drain passes queued events to Record, and WaitUntil
 * alternates draining with checks of a condition. Log positions serve as bookmarks: a caller notes
 * the log's size before acting and then asks Count, MappedSince or InLog about what came after.
 * One process-wide error handler serves all sessions and ignores protocol errors on their
 * connections.
 */
#include "x11/XSession.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <stdexcept>

#include "support/Waiting.h"

namespace x11test {
namespace {

// A window manager's requests race with the client: a window may be gone by the time
// one arrives. The test's own connections shrug that off; any other goes on to the
// handler that was there before (in-process, the toolkit's).
std::mutex sessionsLock;
// Read by the error handler, which can run on whichever thread uses a connection, so access goes
// through sessionsLock.
std::set<Display*> sessions;
XErrorHandler previousHandler = nullptr;

int OnError(Display* display, XErrorEvent* error) {
  {
    // Held just for the lookup; an earlier handler that came back into this code would otherwise
    // block on the same mutex.
    std::lock_guard lock(sessionsLock);
    if (sessions.contains(display)) return 0;
  }
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

void Enlist(Display* display) {
  std::lock_guard lock(sessionsLock);
  sessions.insert(display);
  // Set again for each session, as something else may have installed its own handler in between.
  // OnError is never stored as its own predecessor, which would make it call itself endlessly.
  XErrorHandler replaced = XSetErrorHandler(&OnError);
  if (replaced != &OnError) previousHandler = replaced;
}

void Discharge(Display* display) {
  std::lock_guard lock(sessionsLock);
  sessions.erase(display);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Happening& h) {
  static const char* const kNames[] = {"bell", "mapped", "unmapped", "destroyed"};
  // The kind indexes the names, so their order must follow the enum's.
  out << kNames[h.kind];
  if (h.kind != Happening::Bell) out << " 0x" << std::hex << h.window << std::dec;
  return out;
}

// The server resets when its last client leaves, and turns newcomers away meanwhile.
static Display* OpenDisplay(const char* name) {
  Display* display = nullptr;
  WaitFor([&] { return (display = XOpenDisplay(name)) != nullptr; }, kPatience);
  return display;
}

XSession::XSession(const char* name)
    : display_(OpenDisplay(name)), look(display_), user(display_, look), wm(display_) {
  if (display_ == nullptr) throw std::runtime_error("the test cannot open $DISPLAY");
  // Enlisted before the extension queries, so errors on this connection are ignored from here on.
  Enlist(display_);
  int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display_, &opcode, &xkbEventBase_, &error, &major, &minor))
    throw std::runtime_error("the X server has no XKB, so bells cannot be seen");
  int event = 0;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
    throw std::runtime_error("the X server has no XTest");
}

XSession::~XSession() {
  // Needs the connection, so it comes before the close.
  wm.Unmanaged();
  XCloseDisplay(display_);
  // Closing can still deliver outstanding errors; the display stays enlisted until then so that
  // they are ignored too.
  Discharge(display_);
}

WindowId XSession::Root() const { return DefaultRootWindow(display_); }
int XSession::ScreenWidth() const { return DisplayWidth(display_, DefaultScreen(display_)); }
int XSession::ScreenHeight() const { return DisplayHeight(display_, DefaultScreen(display_)); }

void XSession::Watch() {
  XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  XSelectInput(display_, Root(), SubstructureNotifyMask);
  // The selections are in force once this returns, so whatever the caller sets off next is
  // reported.
  XSync(display_, False);
}

void XSession::Record(const void* raw) {
  const auto& event = *static_cast<const XEvent*>(raw);
  // XKB events share a single event code; the subtype tells a bell from the rest.
  if (event.type == xkbEventBase_ &&
      reinterpret_cast<const XkbAnyEvent&>(event).xkb_type == XkbBellNotify) {
    log_.push_back({Happening::Bell, 0});
  } else if (event.type == MapNotify && event.xmap.event == Root()) {
    // Only reports made to the root count. A window under WatchSizes also reports its own mapping,
    // which would otherwise be logged twice.
    log_.push_back({Happening::Mapped, event.xmap.window});
  } else if (event.type == UnmapNotify && event.xunmap.event == Root()) {
    log_.push_back({Happening::Unmapped, event.xunmap.window});
  } else if (event.type == DestroyNotify && event.xdestroywindow.event == Root()) {
    log_.push_back({Happening::Destroyed, event.xdestroywindow.window});
  } else if (event.type == ConfigureNotify && event.xconfigure.window == sized_ &&
             event.xconfigure.event == sized_) {
    // Taken from the window's own report, not the root's copy of it. A move without a resize also
    // arrives here and repeats the size.
    sizes_.emplace_back(event.xconfigure.width, event.xconfigure.height);
  }
}

void XSession::Drain() {
  // XPending also flushes buffered requests, so a wait does not hang on a click that was never
  // sent.
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    Record(&event);
  }
}

bool XSession::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  Drain();
  return WaitFor(done, limit, [this](std::chrono::milliseconds left) {
    // Conditions on other things than events (a child's exit) are looked at again soon.
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    // Sleeps until data arrives, but at most 20 ms: with 500 ms left it waits up to 20, with 7
    // left up to 7. The cap also covers events that a condition's own requests have already pulled
    // into Xlib's queue, which poll cannot see.
    poll(&connection, 1, static_cast<int>(std::min<long>(left.count(), 20)));
    Drain();
  });
}

std::size_t XSession::Count(Happening::Kind kind, std::size_t since) const {
  // `since` must not exceed the log's size, as it becomes an iterator offset.
  return static_cast<std::size_t>(
      std::count_if(log_.begin() + static_cast<long>(since), log_.end(),
                    [kind](const Happening& h) { return h.kind == kind; }));
}

std::optional<WindowId> XSession::MappedSince(std::size_t since) const {
  for (std::size_t i = since; i < log_.size(); ++i)
    if (log_[i].kind == Happening::Mapped) return log_[i].window;
  return std::nullopt;
}

bool XSession::InLog(Happening happening, std::size_t since) const {
  return std::find(log_.begin() + static_cast<long>(since), log_.end(), happening) != log_.end();
}

bool XSession::WaitForBell(std::chrono::milliseconds limit) {
  std::size_t bell = 0;
  const bool rang = WaitUntil(
      [&] {
        // Resumes after the last bell taken. For a log of bell, mapped, bell, the first call takes
        // entry 0 and continues from 1; the second skips the mapping, takes entry 2 and continues
        // from 3.
        for (bell = bellsFrom_; bell < log_.size(); ++bell)
          if (log_[bell].kind == Happening::Bell) return true;
        // Nothing up to here is an untaken bell, so the next check looks only at new entries.
        bellsFrom_ = log_.size();
        return false;
      },
      limit);
  if (rang) bellsFrom_ = bell + 1;
  return rang;
}

void XSession::WatchSizes(WindowId window) {
  // One window is followed at a time; later reports from a previous one no longer match and are
  // ignored.
  sized_ = window;
  sizes_.clear();
  XSelectInput(display_, window, StructureNotifyMask);
  Sync();
}

std::vector<std::pair<int, int>> XSession::SizesSeen() {
  // The round trip brings in the events of everything the server has handled so far, and Drain
  // then records them.
  Sync();
  Drain();
  // Leaves an empty list behind, so each size is handed out once.
  return std::exchange(sizes_, {});
}

void XSession::Sync() { XSync(display_, False); }

}  // namespace x11test
