#include "x11/XSession.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

#include "support/Waiting.h"

namespace x11test {
namespace {

struct XFreer {
  void operator()(void* data) const {
    if (data != nullptr) XFree(data);
  }
};
template <class T>
using XPtr = std::unique_ptr<T, XFreer>;

struct PropertyItems {
  XPtr<unsigned char> data;  // null when the property is missing or of another kind
  unsigned long count = 0;
};

PropertyItems ReadProperty(Display* display, Window window, Atom property, Atom type, int format,
                           long length) {
  Atom actualType = 0;
  int actualFormat = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, length, False, type, &actualType,
                         &actualFormat, &count, &after, &data) != Success)
    return {};
  XPtr<unsigned char> owned(data);
  if (actualType != type || actualFormat != format || data == nullptr) return {};
  return {std::move(owned), count};
}

KeySym SymOf(Key key) {
  switch (key) {
    case Key::Tab: return XK_Tab;
    case Key::Space: return XK_space;
    case Key::Return: return XK_Return;
    case Key::KeypadEnter: return XK_KP_Enter;
    case Key::Escape: return XK_Escape;
  }
  return NoSymbol;
}

// A window manager's requests race with the client: a window may be gone by the time
// one arrives. The test's own connections shrug that off; any other goes on to the
// handler that was there before (in-process, the toolkit's).
std::mutex sessionsLock;
std::set<Display*> sessions;
XErrorHandler previousHandler = nullptr;

int OnError(Display* display, XErrorEvent* error) {
  {
    std::lock_guard lock(sessionsLock);
    if (sessions.contains(display)) return 0;
  }
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

void Enlist(Display* display) {
  std::lock_guard lock(sessionsLock);
  sessions.insert(display);
  XErrorHandler replaced = XSetErrorHandler(&OnError);
  if (replaced != &OnError) previousHandler = replaced;
}

void Discharge(Display* display) {
  std::lock_guard lock(sessionsLock);
  sessions.erase(display);
}

// Top-level windows are the root's children, or a window manager's frames' children.
void TopLevels(Display* display, Window parent, int depth, std::vector<Window>& found) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) {
    found.push_back(children[i]);
    if (depth > 0) TopLevels(display, children[i], depth - 1, found);
  }
  if (children != nullptr) XFree(children);
}

void SendToWindowManager(Display* display, Window window, const char* message,
                         std::array<long, 5> data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, message, False);
  event.xclient.format = 32;
  for (std::size_t i = 0; i < data.size(); ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, Key key) {
  static const char* const kNames[] = {"Tab", "Space", "Return", "KeypadEnter", "Escape"};
  return out << kNames[static_cast<int>(key)];
}

std::ostream& operator<<(std::ostream& out, const Happening& h) {
  static const char* const kNames[] = {"bell", "mapped", "unmapped", "destroyed"};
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

XSession::XSession(const char* name) : display_(OpenDisplay(name)) {
  if (display_ == nullptr) throw std::runtime_error("the test cannot open $DISPLAY");
  Enlist(display_);
  int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display_, &opcode, &xkbEventBase_, &error, &major, &minor))
    throw std::runtime_error("the X server has no XKB, so bells cannot be seen");
  int event = 0;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
    throw std::runtime_error("the X server has no XTest");
}

XSession::~XSession() {
  Unmanaged();
  XCloseDisplay(display_);
  Discharge(display_);
}

WindowId XSession::Root() const { return DefaultRootWindow(display_); }
int XSession::ScreenWidth() const { return DisplayWidth(display_, DefaultScreen(display_)); }
int XSession::ScreenHeight() const { return DisplayHeight(display_, DefaultScreen(display_)); }

unsigned long XSession::AtomNamed(const char* name) const { return XInternAtom(display_, name, False); }

void XSession::Watch() {
  XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  XSelectInput(display_, Root(), SubstructureNotifyMask);
  XSync(display_, False);
}

void XSession::Record(const void* raw) {
  const auto& event = *static_cast<const XEvent*>(raw);
  if (event.type == xkbEventBase_ &&
      reinterpret_cast<const XkbAnyEvent&>(event).xkb_type == XkbBellNotify) {
    log_.push_back({Happening::Bell, 0});
  } else if (event.type == MapNotify && event.xmap.event == Root()) {
    log_.push_back({Happening::Mapped, event.xmap.window});
  } else if (event.type == UnmapNotify && event.xunmap.event == Root()) {
    log_.push_back({Happening::Unmapped, event.xunmap.window});
  } else if (event.type == DestroyNotify && event.xdestroywindow.event == Root()) {
    log_.push_back({Happening::Destroyed, event.xdestroywindow.window});
  } else if (event.type == ConfigureNotify && event.xconfigure.window == sized_ &&
             event.xconfigure.event == sized_) {
    sizes_.emplace_back(event.xconfigure.width, event.xconfigure.height);
  }
}

void XSession::Drain() {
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
    poll(&connection, 1, static_cast<int>(std::min<long>(left.count(), 20)));
    Drain();
  });
}

std::size_t XSession::Count(Happening::Kind kind, std::size_t since) const {
  return static_cast<std::size_t>(std::count_if(
      log_.begin() + static_cast<long>(since), log_.end(),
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
        for (bell = bellsFrom_; bell < log_.size(); ++bell)
          if (log_[bell].kind == Happening::Bell) return true;
        bellsFrom_ = log_.size();
        return false;
      },
      limit);
  if (rang) bellsFrom_ = bell + 1;
  return rang;
}

void XSession::WatchSizes(WindowId window) {
  sized_ = window;
  sizes_.clear();
  XSelectInput(display_, window, StructureNotifyMask);
  Sync();
}

std::vector<std::pair<int, int>> XSession::SizesSeen() {
  Sync();
  Drain();
  return std::exchange(sizes_, {});
}

std::optional<std::string> XSession::Text(WindowId window, const char* property) const {
  XTextProperty text{};
  if (!XGetTextProperty(display_, window, &text, AtomNamed(property)) || text.value == nullptr)
    return std::nullopt;
  XPtr<unsigned char> value(text.value);
  char** list = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(display_, &text, &list, &count) != Success || count < 1)
    return std::nullopt;
  std::string result = list[0];
  XFreeStringList(list);
  return result;
}

std::vector<long> XSession::Cardinals(WindowId window, const char* property) const {
  const PropertyItems items =
      ReadProperty(display_, window, AtomNamed(property), XA_CARDINAL, 32, 1 << 20);
  if (!items.data) return {};
  // Xlib hands 32-bit items over as longs.
  const auto* values = reinterpret_cast<const long*>(items.data.get());
  return {values, values + items.count};
}

std::optional<std::pair<std::string, std::string>> XSession::Class(WindowId window) const {
  XClassHint hint{};
  if (!XGetClassHint(display_, window, &hint)) return std::nullopt;
  XPtr<char> name(hint.res_name), klass(hint.res_class);
  return std::make_pair(std::string(hint.res_name), std::string(hint.res_class));
}

std::vector<std::string> XSession::AtomNames(WindowId window, const char* property) const {
  const PropertyItems items =
      ReadProperty(display_, window, AtomNamed(property), XA_ATOM, 32, 1 << 10);
  if (!items.data) return {};
  std::vector<std::string> names;
  for (unsigned long i = 0; i < items.count; ++i) {
    XPtr<char> name(XGetAtomName(display_, reinterpret_cast<const Atom*>(items.data.get())[i]));
    names.emplace_back(name.get());
  }
  return names;
}

std::optional<WindowId> XSession::TransientFor(WindowId window) const {
  Window owner = 0;
  if (!XGetTransientForHint(display_, window, &owner)) return std::nullopt;
  return owner;
}

SizeHints XSession::NormalHints(WindowId window) const {
  XSizeHints hints{};
  long supplied = 0;
  SizeHints result;
  if (!XGetWMNormalHints(display_, window, &hints, &supplied)) return result;
  if (hints.flags & PMinSize) result.min = {hints.min_width, hints.min_height};
  if (hints.flags & PMaxSize) result.max = {hints.max_width, hints.max_height};
  return result;
}

vcl::Bounds XSession::Geometry(WindowId window) const {
  Window root = 0, child = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  XGetGeometry(display_, window, &root, &x, &y, &width, &height, &border, &depth);
  XTranslateCoordinates(display_, window, root, 0, 0, &x, &y, &child);
  return {x, y, static_cast<int>(width), static_cast<int>(height)};
}

Image XSession::Capture(WindowId window) const {
  const vcl::Bounds size = Geometry(window);
  Image image{size.width, size.height, {}};
  XImage* shot = XGetImage(display_, window, 0, 0, static_cast<unsigned>(size.width),
                           static_cast<unsigned>(size.height), AllPlanes, ZPixmap);
  if (shot == nullptr) return {};
  image.pixels.reserve(static_cast<std::size_t>(size.width) * size.height);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      image.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(shot, x, y) & 0xFFFFFF));
  XDestroyImage(shot);
  return image;
}

WindowId XSession::FindTopLevel(const std::string& title) const {
  std::vector<Window> windows;
  TopLevels(display_, Root(), 2, windows);
  for (Window window : windows)
    if (Viewable(window)) {
      const std::optional<std::string> name = Text(window, "_NET_WM_NAME");
      if ((name ? name : Text(window, "WM_NAME")) == title) return window;
    }
  return 0;
}

bool XSession::Viewable(WindowId window) const {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

bool XSession::WindowManagerReady() {
  const PropertyItems check =
      ReadProperty(display_, Root(), AtomNamed("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, 1);
  if (!check.data || check.count == 0 || *reinterpret_cast<const long*>(check.data.get()) == 0)
    return false;
  const Window probe = XCreateSimpleWindow(display_, Root(), 0, 0, 10, 10, 0, 0, 0);
  XMapWindow(display_, probe);
  Sync();
  const bool framed = WaitFor([&] { return Reparented(probe); }, 1s);
  XDestroyWindow(display_, probe);
  Sync();
  return framed;
}

std::optional<std::array<long, 4>> XSession::FrameExtents(WindowId window) const {
  const std::vector<long> extents = Cardinals(window, "_NET_FRAME_EXTENTS");
  if (extents.size() != 4) return std::nullopt;
  return std::array<long, 4>{extents[0], extents[1], extents[2], extents[3]};
}

bool XSession::Reparented(WindowId window) const {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return false;
  if (children != nullptr) XFree(children);
  return parent != root;
}

void XSession::Click(WindowId window, int x, int y, int button) {
  MovePointer(window, x, y);
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
  XSync(display_, False);
}

void XSession::MovePointer(WindowId window, int x, int y) {
  const vcl::Bounds place = Geometry(window);
  XTestFakeMotionEvent(display_, DefaultScreen(display_), place.left + x, place.top + y,
                       CurrentTime);
  XSync(display_, False);
}

void XSession::PressLeft(bool down) {
  XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
  XSync(display_, False);
}

void XSession::ClickOnScreen(int x, int y) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  // Until the pointer is free again, a later key could overtake the click.
  const bool free = WaitFor(
      [&] {
        if (XGrabPointer(display_, Root(), False, 0, GrabModeAsync, GrabModeAsync, None, None,
                         CurrentTime) != GrabSuccess)
          return false;
        XUngrabPointer(display_, CurrentTime);
        return true;
      },
      kPatience);
  if (!free)
    throw std::runtime_error("waited " + std::to_string(kPatience.count()) +
                             " ms for the pointer to be free after a click on the screen");
  Sync();
}

void XSession::Press(Key key, bool shift) {
  const KeyCode shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
  const KeyCode code = XKeysymToKeycode(display_, SymOf(key));
  if (shift) XTestFakeKeyEvent(display_, shiftCode, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display_, shiftCode, False, CurrentTime);
  XSync(display_, False);
}

void XSession::Focus(WindowId window) {
  XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  XSync(display_, False);
}

void XSession::Close(WindowId window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = AtomNamed("WM_PROTOCOLS");
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(AtomNamed("WM_DELETE_WINDOW"));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

void XSession::Resize(WindowId window, int width, int height) {
  XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display_, False);
}

void XSession::Move(WindowId window, int x, int y) {
  XMoveWindow(display_, window, x, y);
  Sync();
}

void XSession::AskSize(WindowId window, int width, int height) {
  // Gravity from the window's hints; only width and height given; from a pager-like tool.
  constexpr long kWidthAndHeight = (1L << 10) | (1L << 11), kFromTool = 2L << 12;
  SendToWindowManager(display_, window, "_NET_MOVERESIZE_WINDOW",
                      {kWidthAndHeight | kFromTool, 0, 0, width, height});
  Sync();
}

void XSession::Maximise(WindowId window) {
  constexpr long kAdd = 1, kFromTool = 2;
  SendToWindowManager(display_, window, "_NET_WM_STATE",
                      {kAdd, static_cast<long>(AtomNamed("_NET_WM_STATE_MAXIMIZED_VERT")),
                       static_cast<long>(AtomNamed("_NET_WM_STATE_MAXIMIZED_HORZ")), kFromTool, 0});
  Sync();
}

std::optional<std::string> XSession::Resources() const {
  const PropertyItems items =
      ReadProperty(display_, Root(), XA_RESOURCE_MANAGER, XA_STRING, 8, 1 << 20);
  if (!items.data) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(items.data.get()), items.count);
}

void XSession::SetResources(const std::optional<std::string>& resources) {
  if (resources) {
    XChangeProperty(display_, Root(), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources->data()),
                    static_cast<int>(resources->size()));
  } else {
    XDeleteProperty(display_, Root(), XA_RESOURCE_MANAGER);
  }
  XSync(display_, False);
}

void XSession::RemoveProperty(WindowId window, const char* property) {
  XDeleteProperty(display_, window, AtomNamed(property));
  XSync(display_, False);
}

void XSession::PretendManaged(bool stale) {
  Unmanaged();
  pretendManager_ = XCreateSimpleWindow(display_, Root(), -10, -10, 1, 1, 0, 0, 0);
  const Atom check = AtomNamed("_NET_SUPPORTING_WM_CHECK");
  const auto manager = static_cast<long>(pretendManager_);
  XChangeProperty(display_, Root(), check, XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&manager), 1);
  if (!stale)
    XChangeProperty(display_, pretendManager_, check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&manager), 1);
  const long supported[] = {static_cast<long>(AtomNamed("_NET_REQUEST_FRAME_EXTENTS")),
                            static_cast<long>(AtomNamed("_NET_FRAME_EXTENTS"))};
  XChangeProperty(display_, Root(), AtomNamed("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(supported), 2);
  XSync(display_, False);
}

void XSession::Unmanaged() {
  if (pretendManager_ == 0) return;
  XDeleteProperty(display_, Root(), AtomNamed("_NET_SUPPORTING_WM_CHECK"));
  XDeleteProperty(display_, Root(), AtomNamed("_NET_SUPPORTED"));
  XDestroyWindow(display_, pretendManager_);
  pretendManager_ = 0;
  XSync(display_, False);
}

void XSession::Sync() { XSync(display_, False); }

}  // namespace x11test
