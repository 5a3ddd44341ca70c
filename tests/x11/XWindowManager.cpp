/*
 * Acts on windows over one X connection, either by changing them directly or by sending client
 * messages that ask for a change. Requests meant for a manager go to the root window, while a
 * close request goes to the window itself. PretendManaged and Unmanaged share pretendManager_,
 * which is zero while no pretend manager's window exists. Methods that send requests finish with
 * XSync, so the server has processed them on return, though the client they concern may still have
 * to react.
 */
#include "x11/XWindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <array>

#include "x11/XProperties.h"

namespace x11test {
namespace {

// The event names the window it concerns but is sent to the root, where the substructure masks
// deliver it to a client that selected them, as a window manager does. With no such client it
// reaches nobody.
void SendToWindowManager(Display* display, Window window, const char* message,
                         std::array<long, 5> data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, message, False);
  // Xlib takes format 32 data as longs, even where a long has 64 bits, hence data.l.
  event.xclient.format = 32;
  for (std::size_t i = 0; i < data.size(); ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

void XWindowManager::Focus(WindowId window) {
  // The window must be viewable, or the server answers with a BadMatch error.
  XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  XSync(display_, False);
}

void XWindowManager::Close(WindowId window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = AtomNamed(display_, "WM_PROTOCOLS");
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(AtomNamed(display_, "WM_DELETE_WINDOW"));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window, which decides
  // for itself whether to close. Destroying the window from here would bypass that decision.
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

void XWindowManager::Resize(WindowId window, int width, int height) {
  XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display_, False);
}

void XWindowManager::Move(WindowId window, int x, int y) {
  XMoveWindow(display_, window, x, y);
  XSync(display_, False);
}

void XWindowManager::AskSize(WindowId window, int width, int height) {
  // Gravity from the window's hints; only width and height given; from a pager-like tool.
  constexpr long kWidthAndHeight = (1L << 10) | (1L << 11), kFromTool = 2L << 12;
  // The flags add up to 1024 + 2048 + 8192 = 11264. Bits 8 and 9, for x and y, are clear, so the
  // two zeros are not taken as a position.
  SendToWindowManager(display_, window, "_NET_MOVERESIZE_WINDOW",
                      {kWidthAndHeight | kFromTool, 0, 0, width, height});
  XSync(display_, False);
}

void XWindowManager::Maximise(WindowId window) {
  constexpr long kAdd = 1, kFromTool = 2;
  // One message can carry two states, so both directions are asked for as a single change.
  SendToWindowManager(
      display_, window, "_NET_WM_STATE",
      {kAdd, static_cast<long>(AtomNamed(display_, "_NET_WM_STATE_MAXIMIZED_VERT")),
       static_cast<long>(AtomNamed(display_, "_NET_WM_STATE_MAXIMIZED_HORZ")), kFromTool, 0});
  XSync(display_, False);
}

void XWindowManager::SetResources(const std::optional<std::string>& resources) {
  // A string replaces the whole property, while nullopt removes it. Xlib fetches the property as
  // it opens a display, so set it before the client under test connects.
  if (resources) {
    XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources->data()),
                    static_cast<int>(resources->size()));
  } else {
    XDeleteProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER);
  }
  XSync(display_, False);
}

void XWindowManager::RemoveProperty(WindowId window, const char* property) {
  XDeleteProperty(display_, window, AtomNamed(display_, property));
  XSync(display_, False);
}

void XWindowManager::PretendManaged(bool stale) {
  // Takes down an earlier pretence first, so that a repeated call leaks no window and `stale`
  // starts from a window without the mark.
  Unmanaged();
  // Never mapped, so it is not seen; it exists to be named by the check property.
  pretendManager_ =
      XCreateSimpleWindow(display_, DefaultRootWindow(display_), -10, -10, 1, 1, 0, 0, 0);
  const Atom check = AtomNamed(display_, "_NET_SUPPORTING_WM_CHECK");
  const auto manager = static_cast<long>(pretendManager_);
  XChangeProperty(display_, DefaultRootWindow(display_), check, XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&manager), 1);
  // Clients follow the root's property to this window and expect to find the same id on it, so
  // leaving it out makes the check fail.
  if (!stale)
    XChangeProperty(display_, pretendManager_, check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&manager), 1);
  const long supported[] = {static_cast<long>(AtomNamed(display_, "_NET_REQUEST_FRAME_EXTENTS")),
                            static_cast<long>(AtomNamed(display_, "_NET_FRAME_EXTENTS"))};
  XChangeProperty(display_, DefaultRootWindow(display_), AtomNamed(display_, "_NET_SUPPORTED"),
                  XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(supported),
                  2);
  XSync(display_, False);
}

void XWindowManager::Unmanaged() {
  if (pretendManager_ == 0) return;
  // The root's marks go before the window does, so that they never name a destroyed one.
  XDeleteProperty(display_, DefaultRootWindow(display_),
                  AtomNamed(display_, "_NET_SUPPORTING_WM_CHECK"));
  XDeleteProperty(display_, DefaultRootWindow(display_), AtomNamed(display_, "_NET_SUPPORTED"));
  XDestroyWindow(display_, pretendManager_);
  pretendManager_ = 0;
  XSync(display_, False);
}

}  // namespace x11test
