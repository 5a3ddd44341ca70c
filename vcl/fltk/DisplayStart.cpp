#include "vcl/fltk/DisplayStart.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdlib>
#include <iterator>

#include "vcl/fltk/WindowFrame.h"

#if FLTK_USE_WAYLAND
// Read by FLTK 1.4 as it picks its backend: the widget set speaks Xlib, so on a
// Wayland desktop the game runs on X11 too, through the compositor's XWayland.
FL_EXPORT bool fl_disable_wayland = true;
#endif

namespace vcl::fltk {
namespace {

// The atoms FLTK interns one request at a time as it opens the display, and the
// one Xlib interns when the window's properties are set. Interned here together,
// they fill Xlib's atom cache, which then answers those later calls at once.
const char* const kToolkitAtoms[] = {
    "WM_DELETE_WINDOW", "WM_PROTOCOLS", "_MOTIF_WM_HINTS", "TARGETS", "CLIPBOARD", "TIMESTAMP",
    "PRIMARY_TIMESTAMP", "CLIPBOARD_TIMESTAMP", "XdndAware", "XdndSelection", "XdndEnter",
    "XdndTypeList", "XdndPosition", "XdndLeave", "XdndDrop", "XdndStatus", "XdndActionCopy",
    "XdndFinished", "text/uri-list", "text/plain;charset=UTF-8", "text/plain;charset=utf-8",
    "text/plain", "TEXT", "COMPOUND_TEXT", "UTF8_STRING", "image/bmp", "image/png", "INCR",
    "_NET_WM_PID", "_NET_WM_NAME", "_NET_WM_ICON_NAME", "_NET_SUPPORTING_WM_CHECK",
    "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_FULLSCREEN_MONITORS", "_NET_WORKAREA",
    "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",  // FLTK 1.4's
    "_NET_WM_ICON", "_NET_ACTIVE_WINDOW", "WM_LOCALE_NAME",
    // ... and those the layer asks the window manager about
    "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};

// FLTK says so when the input method does not open, which here is the intent.
void QuietWarning(const char*, ...) {}

}  // namespace

void OpenDisplay(Display* display) {
  Atom atoms[std::size(kToolkitAtoms)];
  XInternAtoms(display, const_cast<char**>(kToolkitAtoms),
               static_cast<int>(std::size(kToolkitAtoms)), False, atoms);
  AskForWindowManager(display);
  // An input method server of a name none has makes XOpenIM fail at once, before
  // Xlib loads its locale's compose table and the server its fonts. Named in
  // XMODIFIERS, since FLTK 1.4 sets the modifiers from it as it opens the display.
  setenv("XMODIFIERS", "@im=zumbel-takes-no-text", 1);
  XSetLocaleModifiers("");
  void (*warning)(const char*, ...) = Fl::warning;
  Fl::warning = &QuietWarning;
#if FL_API_VERSION >= 10400
  fl_x11_use_display(display);
  fl_open_display();
  // The layer sizes the window for the text resolution itself; FLTK 1.4 would
  // scale it again by Xft.dpi, and by Ctrl and + or -.
  for (int screen = 0; screen < Fl::screen_count(); ++screen) Fl::screen_scale(screen, 1.0f);
  Fl::keyboard_screen_scaling(0);
#else
  fl_open_display(display);
#endif
  Fl::warning = warning;
}

}  // namespace vcl::fltk
