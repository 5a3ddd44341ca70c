/*
 * Asks the X server about windows through Xlib and turns the answers into plain C++ values, with
 * missing data mostly becoming nullopt or an empty result. Capture takes its size from Geometry,
 * FrameExtents filters Cardinals, and FindTopLevel combines a walk of the window tree with
 * Viewable and Text. WindowManagerReady goes beyond reading: it briefly maps a window of its own
 * to see whether it gets framed.
 */
#include "x11/XOnlooker.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/Waiting.h"
#include "x11/XProperties.h"

namespace x11test {
namespace {

// Top-level windows are the root's children, or a window manager's frames' children.
void TopLevels(Display* display, Window parent, int depth, std::vector<Window>& found) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned int count = 0;
  // A window may vanish between being listed and being queried; its branch is then skipped.
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) {
    found.push_back(children[i]);
    // The depth counts levels below the direct children, so 2 collects three levels in all. A
    // parent is listed before its descendants.
    if (depth > 0) TopLevels(display, children[i], depth - 1, found);
  }
  if (children != nullptr) XFree(children);
}

}  // namespace

std::optional<std::string> XOnlooker::Text(WindowId window, const char* property) const {
  XTextProperty text{};
  if (!XGetTextProperty(display_, window, &text, AtomNamed(display_, property)) ||
      text.value == nullptr)
    return std::nullopt;
  // Owned from here on, so each later return frees the property's bytes.
  XPtr<unsigned char> value(text.value);
  char** list = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(display_, &text, &list, &count) != Success || count < 1)
    return std::nullopt;
  // A text property can hold several strings; only the first is kept.
  std::string result = list[0];
  XFreeStringList(list);
  return result;
}

std::vector<long> XOnlooker::Cardinals(WindowId window, const char* property) const {
  // The length limit counts 32-bit units, so 1 << 20 allows 4 MiB.
  const PropertyItems items =
      ReadProperty(display_, window, AtomNamed(display_, property), XA_CARDINAL, 32, 1 << 20);
  if (!items.data) return {};
  // Xlib hands 32-bit items over as longs.
  const auto* values = reinterpret_cast<const long*>(items.data.get());
  // The pointer steps by long, not by 4 bytes: where a long has 8 bytes, four items span 32.
  return {values, values + items.count};
}

std::optional<std::pair<std::string, std::string>> XOnlooker::Class(WindowId window) const {
  XClassHint hint{};
  if (!XGetClassHint(display_, window, &hint)) return std::nullopt;
  // Xlib allocates both strings; these owners free them once the pair holds its copies.
  XPtr<char> name(hint.res_name), klass(hint.res_class);
  return std::make_pair(std::string(hint.res_name), std::string(hint.res_class));
}

std::vector<std::string> XOnlooker::AtomNames(WindowId window, const char* property) const {
  const PropertyItems items =
      ReadProperty(display_, window, AtomNamed(display_, property), XA_ATOM, 32, 1 << 10);
  if (!items.data) return {};
  std::vector<std::string> names;
  for (unsigned long i = 0; i < items.count; ++i) {
    // Atoms are 32-bit items too, so they also arrive one per long. Each name is a separate Xlib
    // allocation, freed at the end of its pass.
    XPtr<char> name(XGetAtomName(display_, reinterpret_cast<const Atom*>(items.data.get())[i]));
    names.emplace_back(name.get());
  }
  return names;
}

std::optional<WindowId> XOnlooker::TransientFor(WindowId window) const {
  Window owner = 0;
  if (!XGetTransientForHint(display_, window, &owner)) return std::nullopt;
  return owner;
}

SizeHints XOnlooker::NormalHints(WindowId window) const {
  XSizeHints hints{};
  long supplied = 0;
  SizeHints result;
  if (!XGetWMNormalHints(display_, window, &hints, &supplied)) return result;
  // The flags tell which fields the client really set. A limit without its flag stays nullopt
  // instead of passing for a size of 0 by 0.
  if (hints.flags & PMinSize) result.min = {hints.min_width, hints.min_height};
  if (hints.flags & PMaxSize) result.max = {hints.max_width, hints.max_height};
  return result;
}

vcl::Bounds XOnlooker::Geometry(WindowId window) const {
  Window root = 0, child = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  XGetGeometry(display_, window, &root, &x, &y, &width, &height, &border, &depth);
  // XGetGeometry gives a position relative to the parent, which may be a frame, so it is
  // overwritten with the window's own origin translated to the root. With borderless windows, a
  // frame at (100, 80) holding the client at (4, 24) gives (104, 104).
  XTranslateCoordinates(display_, window, root, 0, 0, &x, &y, &child);
  return {x, y, static_cast<int>(width), static_cast<int>(height)};
}

Image XOnlooker::Capture(WindowId window) const {
  const vcl::Bounds size = Geometry(window);
  Image image{size.width, size.height, {}};
  XImage* shot = XGetImage(display_, window, 0, 0, static_cast<unsigned>(size.width),
                           static_cast<unsigned>(size.height), AllPlanes, ZPixmap);
  // XGetImage fails for a window that is not viewable, for one. The 0 by 0 picture returned then
  // has no pixels, and ShapesOn finds no shapes in it.
  if (shot == nullptr) return {};
  image.pixels.reserve(static_cast<std::size_t>(size.width) * size.height);
  // The mask drops whatever a 32-bit pixel carries above its colour, so 0xFF336699 and 0x00336699
  // both become 0x336699 and compare equal.
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      image.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(shot, x, y) & 0xFFFFFF));
  XDestroyImage(shot);
  return image;
}

WindowId XOnlooker::FindTopLevel(const std::string& title) const {
  std::vector<Window> windows;
  TopLevels(display_, DefaultRootWindow(display_), 2, windows);
  for (Window window : windows)
    if (Viewable(window)) {
      const std::optional<std::string> name = Text(window, "_NET_WM_NAME");
      // WM_NAME is consulted only if _NET_WM_NAME cannot be read, not if it differs. An empty
      // optional equals no title, so nameless windows are passed over.
      if ((name ? name : Text(window, "WM_NAME")) == title) return window;
    }
  return 0;
}

bool XOnlooker::Viewable(WindowId window) const {
  XWindowAttributes attributes;
  // IsViewable requires every ancestor to be mapped as well; a mapped window in an unmapped frame
  // does not qualify.
  return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

bool XOnlooker::WindowManagerReady() const {
  const PropertyItems check =
      ReadProperty(display_, DefaultRootWindow(display_),
                   AtomNamed(display_, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, 1);
  if (!check.data || check.count == 0 || *reinterpret_cast<const long*>(check.data.get()) == 0)
    return false;
  const Window probe =
      XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 10, 10, 0, 0, 0);
  XMapWindow(display_, probe);
  XSync(display_, False);
  // A new parent is the proof that a window manager is taking windows; the probe starts as a
  // direct child of the root.
  const bool framed = WaitFor([&] { return Reparented(probe); }, 1s);
  // Removed whatever the outcome, and synced so that the server has handled the removal before the
  // caller goes on.
  XDestroyWindow(display_, probe);
  XSync(display_, False);
  return framed;
}

std::optional<std::array<long, 4>> XOnlooker::FrameExtents(WindowId window) const {
  const std::vector<long> extents = Cardinals(window, "_NET_FRAME_EXTENTS");
  // The property holds one value per side; any other number is treated as no frame.
  if (extents.size() != 4) return std::nullopt;
  return std::array<long, 4>{extents[0], extents[1], extents[2], extents[3]};
}

bool XOnlooker::Reparented(WindowId window) const {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return false;
  // Only the parent matters here, but the child list comes along and has to be freed.
  if (children != nullptr) XFree(children);
  return parent != root;
}

std::optional<std::string> XOnlooker::Resources() const {
  const PropertyItems items = ReadProperty(display_, DefaultRootWindow(display_),
                                           XA_RESOURCE_MANAGER, XA_STRING, 8, 1 << 20);
  if (!items.data) return std::nullopt;
  // The format is 8 bits, so the count is in bytes and sets the length without relying on a
  // terminating zero.
  return std::string(reinterpret_cast<const char*>(items.data.get()), items.count);
}

}  // namespace x11test
