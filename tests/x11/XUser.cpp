/*
 * Turns aims, presses and keys into XTest events, which the server treats as coming from a real
 * device. A point inside a window becomes a screen position through the onlooker's geometry, and a
 * key becomes a keysym, then a keycode of the current keyboard map. An action that returns has
 * ended in XSync, so the server has processed its requests by then, but the program under test may
 * not have reacted yet.
 */
#include "x11/XUser.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>
#include <string>

#include "support/Waiting.h"

namespace x11test {
namespace {

KeySym SymOf(Key key) {
  switch (key) {
    case Key::Tab:
      return XK_Tab;
    case Key::Space:
      return XK_space;
    case Key::Return:
      return XK_Return;
    case Key::KeypadEnter:
      return XK_KP_Enter;
    case Key::Escape:
      return XK_Escape;
  }
  return NoSymbol;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, Key key) {
  // Indexed by the enumerator's value, so the order must match Key's declaration. A new key needs
  // an entry here and a case in SymOf.
  static const char* const kNames[] = {"Tab", "Space", "Return", "KeypadEnter", "Escape"};
  return out << kNames[static_cast<int>(key)];
}

void XUser::Click(WindowId window, int x, int y, int button) {
  MovePointer(window, x, y);
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
  XSync(display_, False);
}

void XUser::MovePointer(WindowId window, int x, int y) {
  // Asked for on every call, since the window may have moved. A window at 199, 139 and a point 5,
  // 5 give 204, 144 on the screen.
  const vcl::Bounds place = look_.Geometry(window);
  XTestFakeMotionEvent(display_, DefaultScreen(display_), place.left + x, place.top + y,
                       CurrentTime);
  XSync(display_, False);
}

void XUser::PressLeft(bool down) {
  XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
  XSync(display_, False);
}

void XUser::ClickOnScreen(int x, int y) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  // Until the pointer is free again, a later key could overtake the click.
  const bool free = WaitFor(
      [&] {
        // The grab is refused while another client holds the pointer, so success shows that the
        // click's own grabs are over. It is released at once, or it would keep the pointer from
        // the other clients.
        if (XGrabPointer(display_, DefaultRootWindow(display_), False, 0, GrabModeAsync,
                         GrabModeAsync, None, None, CurrentTime) != GrabSuccess)
          return false;
        XUngrabPointer(display_, CurrentTime);
        return true;
      },
      kPatience);
  if (!free)
    throw std::runtime_error("waited " + std::to_string(kPatience.count()) +
                             " ms for the pointer to be free after a click on the screen");
  XSync(display_, False);
}

void XUser::Press(Key key, bool shift) {
  const KeyCode shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
  const KeyCode code = XKeysymToKeycode(display_, SymOf(key));
  // Shift goes down first and comes up last, so that both key events carry it and no later key
  // does.
  if (shift) XTestFakeKeyEvent(display_, shiftCode, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display_, shiftCode, False, CurrentTime);
  XSync(display_, False);
}

}  // namespace x11test
