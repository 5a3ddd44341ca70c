#pragma once
// What the session's roles share of Xlib: properties read whole, atoms by name,
// and Xlib's memory handed back. For their own sources only: it includes Xlib.
#include <X11/Xlib.h>

#include <memory>

namespace x11test {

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
                           long length);

inline Atom AtomNamed(Display* display, const char* name) {
  return XInternAtom(display, name, False);
}

}  // namespace x11test
