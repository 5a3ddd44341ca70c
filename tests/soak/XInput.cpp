/*
 * Drives and inspects windows over a separate X connection: fake pointer and key events through
 * XTest, requests to the window manager as client messages, and queries of the window tree,
 * properties and sizes. Requests are buffered by Xlib, so most of the acting methods end in Sync,
 * which waits until the server has handled them. The constructor registers the connection with a
 * process-wide error handler, so that a query on a vanished window comes back as a failure value
 * instead of ending the program. WatchSizes and WatchBells must run before the events they select
 * can be collected by SizesSeen and WaitForBell, which read one shared event queue.
 */
#include "soak/XInput.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace soak {
namespace {

// Windows come and go under the driver's feet (a box closes while it is being
// looked at); errors on the driver's own connections are expected and mean
// "not there". The game's connection keeps the handler it had.
std::mutex connectionsMutex;
std::vector<Display*> connections;
XErrorHandler gameHandler = nullptr;

// Xlib has one error handler per process, so this one sorts errors by connection: those of adopted
// connections are swallowed, others go on to the handler that was set before. The inner block
// releases the mutex before that foreign handler runs.
int OnError(Display* display, XErrorEvent* error) {
  {
    std::lock_guard lock(connectionsMutex);
    if (std::find(connections.begin(), connections.end(), display) != connections.end()) return 0;
  }
  return gameHandler != nullptr ? gameHandler(display, error) : 0;
}

void Adopt(Display* display) {
  std::lock_guard lock(connectionsMutex);
  connections.push_back(display);
  const XErrorHandler previous = XSetErrorHandler(&OnError);
  // With a second XInput the previous handler is OnError itself; storing it as gameHandler would
  // make OnError call itself without end.
  if (previous != &OnError) gameHandler = previous;
}

void Forget(Display* display) {
  std::lock_guard lock(connectionsMutex);
  std::erase(connections, display);
}

}  // namespace

const char* NameOf(Key key) {
  switch (key) {
    case Key::Tab: return "Tab";
    case Key::ShiftTab: return "Shift+Tab";
    case Key::Space: return "Space";
    case Key::Enter: return "Enter";
  }
  return "?";
}

XInput::XInput(const char* display) : display_(XOpenDisplay(display)) {
  if (display_ == nullptr) throw std::runtime_error("cannot open the X display");
  int event, error, major, minor;
  // A constructor that throws gets no destructor call, so the connection is closed by hand here.
  // It is adopted only once nothing more can fail in the checks.
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    XCloseDisplay(display_);
    throw std::runtime_error("the X server has no XTest extension");
  }
  Adopt(display_);
}

XInput::~XInput() {
  // Closing can still bring in errors for requests sent earlier, so the connection stays in the
  // list until it is closed. Forget just compares the pointer and does not use the connection.
  XCloseDisplay(display_);
  Forget(display_);
}

int XInput::ScreenWidth() const { return DisplayWidth(display_, DefaultScreen(display_)); }
int XInput::ScreenHeight() const { return DisplayHeight(display_, DefaultScreen(display_)); }

static std::string TitleOf(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string title;
  // The length is in 32-bit units, so up to 4096 bytes of title are read. If the property is
  // missing or of another type, the older WM_NAME is used.
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && type == utf8) {
    title.assign(reinterpret_cast<char*>(data), count);
  } else {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name != nullptr) title = name;
    if (name != nullptr) XFree(name);
  }
  if (data != nullptr) XFree(data);
  return title;
}

// Top-level windows are the root's children, or a window manager's frames' children.
static void TopLevels(Display* display, Window parent, int depth, std::vector<Window>& found) {
  Window root, up, *children = nullptr;
  unsigned int count = 0;
  // A window that has gone since its parent was listed fails here and adds no children.
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) {
    found.push_back(children[i]);
    if (depth > 0) TopLevels(display, children[i], depth - 1, found);
  }
  if (children != nullptr) XFree(children);
}

WindowId XInput::FindTopLevel(const std::string& title) const {
  std::vector<Window> windows;
  // Depth 2 takes in three levels: the root's children, their children and the children of those,
  // which reaches windows inside nested frames.
  TopLevels(display_, DefaultRootWindow(display_), 2, windows);
  for (Window window : windows)
    if (Viewable(window) && TitleOf(display_, window) == title) return window;
  return 0;
}

bool XInput::Viewable(WindowId window) const {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, window, &attributes) &&
         attributes.map_state == IsViewable;
}

Rect XInput::Geometry(WindowId window) const {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return {};
  int x = 0, y = 0;
  Window child;
  // The attributes give a position relative to the parent, which may be a frame, so the window's
  // own origin is translated to the root instead.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y, attributes.width, attributes.height};
}

static std::vector<long> Longs(Display* display, Window window, const char* property, Atom type) {
  Atom actual;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::vector<long> values;
  // At most 64 values are read. Xlib hands out format 32 data as an array of long, even where a
  // long has 64 bits, hence the cast below. A missing property or one of another type gives an
  // empty vector.
  if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 64, False,
                         type, &actual, &format, &count, &after, &data) == Success &&
      data != nullptr && actual == type && format == 32) {
    const long* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + count);
  }
  if (data != nullptr) XFree(data);
  return values;
}

bool XInput::WindowManagerReady() {
  const std::vector<long> check = Longs(display_, DefaultRootWindow(display_),
                                        "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.empty() || check.front() == 0) return false;
  const Window probe = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 10, 10,
                                           0, 0, 0);
  XMapWindow(display_, probe);
  Sync();
  bool framed = false;
  // Looks up to 100 times with pauses of 10 ms, so about one second is given for the probe to get
  // a frame. The probe is destroyed whatever the outcome.
  for (int i = 0; i < 100 && !framed; ++i) {
    framed = Reparented(probe);
    if (!framed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  XDestroyWindow(display_, probe);
  Sync();
  return framed;
}

std::optional<std::array<long, 4>> XInput::FrameExtents(WindowId window) const {
  const std::vector<long> extents = Longs(display_, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  if (extents.size() != 4) return std::nullopt;
  return std::array<long, 4>{extents[0], extents[1], extents[2], extents[3]};
}

bool XInput::Reparented(WindowId window) const {
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  // False also when the window no longer exists. The child list is not wanted, but Xlib allocates
  // it, so it has to be freed.
  if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return false;
  if (children != nullptr) XFree(children);
  return parent != root;
}

void XInput::MovePointer(int x, int y) {
  // Not synced: the event may wait in Xlib's buffer until a later call sends it. Click relies on
  // its own requests for that.
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
}

void XInput::Click(int x, int y) {
  MovePointer(x, y);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  // A window manager may hold the press in a grab of its own before it lets the
  // window have it; until the pointer is free again, a later key could overtake it.
  const Window root = DefaultRootWindow(display_);
  // The grab fails while another client holds the pointer, so a success shows that it is free; it
  // is given up at once. After 10000 tries with 1 ms pauses, at least ten seconds, the method goes
  // on regardless.
  for (int tries = 0; tries < 10000; ++tries) {
    if (XGrabPointer(display_, root, False, 0, GrabModeAsync, GrabModeAsync, None, None,
                     CurrentTime) == GrabSuccess) {
      XUngrabPointer(display_, CurrentTime);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Sync();
}

void XInput::Press(Key key) {
  const KeySym symbol = key == Key::Space ? XK_space : key == Key::Enter ? XK_Return : XK_Tab;
  const KeyCode code = XKeysymToKeycode(display_, symbol);
  const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
  // Shift goes down before Tab and up after it, so that Tab arrives with the modifier set and no
  // later key does.
  if (key == Key::ShiftTab) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  if (key == Key::ShiftTab) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
  Sync();
}

void XInput::Resize(WindowId window, int width, int height) {
  XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  Sync();
}

void XInput::Move(WindowId window, int x, int y) {
  XMoveWindow(display_, window, x, y);
  Sync();
}

std::optional<std::pair<int, int>> XInput::MinSize(WindowId window) const {
  XSizeHints hints{};
  long supplied = 0;
  // The hints can exist without a minimum size, so the flag decides whether the two fields mean
  // anything.
  if (!XGetWMNormalHints(display_, window, &hints, &supplied) || !(hints.flags & PMinSize))
    return std::nullopt;
  return std::make_pair(hints.min_width, hints.min_height);
}

void XInput::Focus(WindowId window) {
  XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  Sync();
}

static void SendToWindowManager(Display* display, Window window, const char* message,
                                std::array<long, 5> data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, message, False);
  event.xclient.format = 32;
  for (std::size_t i = 0; i < data.size(); ++i) event.xclient.data.l[i] = data[i];
  // Window managers listen on the root with these masks, so the message goes there, while the
  // window it concerns is named inside the event.
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void XInput::AskSize(WindowId window, int width, int height) {
  // Gravity from the window's hints; only width and height given; from a pager-like tool.
  constexpr long kWidthAndHeight = (1L << 10) | (1L << 11), kFromTool = 2L << 12;
  SendToWindowManager(display_, window, "_NET_MOVERESIZE_WINDOW",
                      {kWidthAndHeight | kFromTool, 0, 0, width, height});
  Sync();
}

void XInput::Maximise(WindowId window) {
  constexpr long kAdd = 1, kFromTool = 2;
  SendToWindowManager(display_, window, "_NET_WM_STATE",
                      {kAdd,
                       static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                       static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)),
                       kFromTool, 0});
  Sync();
}

void XInput::WatchSizes(WindowId window) {
  XSelectInput(display_, window, StructureNotifyMask);
  Sync();
}

std::vector<std::pair<int, int>> XInput::SizesSeen() {
  Sync();
  std::vector<std::pair<int, int>> sizes;
  XEvent event;
  // Takes just the ConfigureNotify events that Sync has brought in and leaves others queued. A
  // move is reported by the same event, so a size can appear twice in a row.
  while (XCheckTypedEvent(display_, ConfigureNotify, &event))
    sizes.emplace_back(event.xconfigure.width, event.xconfigure.height);
  return sizes;
}

void XInput::Close(WindowId window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers to the client that created the window, so the
  // program itself gets the request and can close in its own way.
  XSendEvent(display_, window, False, NoEventMask, &event);
  Sync();
}

void XInput::WatchBells() {
  int opcode, error, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display_, &opcode, &bellEvent_, &error, &major, &minor))
    throw std::runtime_error("the X server has no XKB extension");
  XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  Sync();
}

// Xlib may already have read events off the socket, where poll cannot see them, so the queue is
// emptied before waiting. This also means that a bell already there is found with `seconds` at 0.
// Events that are not bells are dropped, sizes from WatchSizes among them, so read SizesSeen
// first. Later bells stay queued for the next call.
bool XInput::WaitForBell(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      // The XKB events share one event code; the kind is in xkb_type.
      if (event.type == bellEvent_ &&
          reinterpret_cast<XkbEvent&>(event).any.xkb_type == XkbBellNotify)
        return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left.count()));
  }
}

void XInput::Sync() { XSync(display_, False); }

}  // namespace soak
