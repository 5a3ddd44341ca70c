/*
 * Finds how wide a frame the window manager puts round a new window. Two questions about the root
 * window are sent ahead and their cookies kept in asked; the first request for the frame collects
 * the answers, checks that the manager still runs, and has it state the frame of a probe window.
 * The result stays in known, so later calls need no server. Without a manager the frame is zero; a
 * manager that cannot or does not answer in time gives kClassicFrame.
 */
#include "vcl/fltk/WindowFrame.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

namespace vcl::fltk {
namespace {

constexpr FrameExtents kNoFrame{0, 0, 0, 0};
// A manager that takes longer is taken not to answer at all.
constexpr std::chrono::milliseconds kAnswerBound{500};

struct Questions {
  xcb_get_property_cookie_t check, supported;
};
std::optional<Questions> asked;
// Set once and kept for the life of the program, so a manager started later does not change it.
std::optional<FrameExtents> known;

// XCB hands out replies made with malloc, so they go back through free, not delete.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
using Reply = std::unique_ptr<xcb_get_property_reply_t, FreeReply>;

// Waits for the reply. A request that failed, say on a window already gone, gives null, which the
// callers test; Xlib's own call would raise the error handler, which ends the program by default.
Reply Answer(Display* display, xcb_get_property_cookie_t cookie) {
  return Reply(xcb_get_property_reply(XGetXCBConnection(display), cookie, nullptr));
}

// Sends the question without waiting for its answer. The length is in four-byte units, so 1024
// asks for at most 4096 bytes.
xcb_get_property_cookie_t AskProperty(Display* display, Window window, const char* name,
                                      Atom type, std::uint32_t longs) {
  return xcb_get_property(XGetXCBConnection(display), 0, static_cast<xcb_window_t>(window),
                          static_cast<xcb_atom_t>(XInternAtom(display, name, False)),
                          static_cast<xcb_atom_t>(type), 0, longs);
}

// A property that is not set comes back with type None, so the type test covers that case too.
std::optional<Window> WindowIn(const Reply& reply) {
  if (!reply || reply->type != XA_WINDOW || reply->format != 32 ||
      xcb_get_property_value_length(reply.get()) < 4)
    return std::nullopt;
  return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

bool Lists(const Reply& supported, Atom atom) {
  if (!supported || supported->type != XA_ATOM || supported->format != 32) return false;
  const auto* atoms = static_cast<const std::uint32_t*>(xcb_get_property_value(supported.get()));
  // The length is in bytes: 240 bytes hold 60 atoms.
  const int count = xcb_get_property_value_length(supported.get()) / 4;
  for (int i = 0; i < count; ++i)
    if (atoms[i] == atom) return true;
  return false;
}

// The atom travels as the pointer's own value, not as an address, so it is cast back and never
// dereferenced.
Bool FrameSet(Display*, XEvent* event, XPointer frameAtom) {
  return event->type == PropertyNotify &&
         event->xproperty.atom == static_cast<Atom>(reinterpret_cast<std::uintptr_t>(frameAtom));
}

// Asks for the frame of an unmapped window of our own, which the manager frames
// as it would the form's; false if no answer came within the bound.
bool WaitForFrame(Display* display, Window probe, Atom frameAtom) {
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = probe;
  request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XFlush(display);
  const auto deadline = std::chrono::steady_clock::now() + kAnswerBound;
  XEvent event;
  // Looks in Xlib's queue before sleeping, as the notice may already have been read from the
  // socket, where poll would not see it. Events that do not match stay queued for FLTK.
  while (!XCheckIfEvent(display, &event, &FrameSet,
                        reinterpret_cast<XPointer>(static_cast<std::uintptr_t>(frameAtom)))) {
    // Worked out afresh on each pass, so unrelated events cannot stretch the bound. Rounding up
    // turns 0.4 ms into 1; rounded down to 0, it would end the wait early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd socket{ConnectionNumber(display), POLLIN, 0};
    poll(&socket, 1, static_cast<int>(left.count()));
  }
  return true;
}

FrameExtents AskFrame(Display* display) {
  if (!asked) AskForWindowManager(display);
  const Reply check = Answer(display, asked->check);
  const Reply supported = Answer(display, asked->supported);
  // A cookie can be answered only once, so the pair is dropped as soon as both replies are in.
  asked.reset();
  const std::optional<Window> manager = WindowIn(check);
  if (!manager) return kNoFrame;
  // A manager that has gone may leave its mark on the root; its window then
  // no longer carries the same mark.
  if (WindowIn(Answer(display, AskProperty(display, *manager, "_NET_SUPPORTING_WM_CHECK",
                                           XA_WINDOW, 1))) != manager)
    return kNoFrame;
  const Atom frameAtom = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  // A manager that does not list both atoms is not asked, which saves waiting out the full bound.
  if (!Lists(supported, XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False)) ||
      !Lists(supported, frameAtom))
    return kClassicFrame;

  XSetWindowAttributes attributes{};
  // Selected as the probe is created, before the request goes out; without it the server would
  // send no notice of the property.
  attributes.event_mask = PropertyChangeMask;
  const Window probe =
      XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWEventMask, &attributes);
  FrameExtents frame = kClassicFrame;
  if (WaitForFrame(display, probe, frameAtom)) {
    const Reply extents =
        Answer(display, AskProperty(display, probe, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4));
    if (extents && extents->type == XA_CARDINAL && extents->format == 32 &&
        xcb_get_property_value_length(extents.get()) == 16) {
      // In the order left, right, top, bottom.
      const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(extents.get()));
      // Reordered to left, top, right, bottom: an answer of 1, 2, 20, 4 becomes 1, 20, 2, 4.
      frame = {static_cast<std::int32_t>(sides[0]), static_cast<std::int32_t>(sides[2]),
               static_cast<std::int32_t>(sides[1]), static_cast<std::int32_t>(sides[3])};
    }
  }
  XDestroyWindow(display, probe);
  return frame;
}

}  // namespace

// Sends both questions before either is read, so they share one round trip. Calling it early lets
// the answers arrive while the program does other work; AskFrame calls it itself if nobody has.
void AskForWindowManager(Display* display) {
  const Window root = DefaultRootWindow(display);
  asked = Questions{AskProperty(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1),
                    AskProperty(display, root, "_NET_SUPPORTED", XA_ATOM, 1024)};
}

FrameExtents FrameOfNewWindows(Display* display) {
  // Leaves known unset, so a later call with a connection still asks the manager.
  if (display == nullptr) return kClassicFrame;
  if (!known) known = AskFrame(display);
  return *known;
}

}  // namespace vcl::fltk
