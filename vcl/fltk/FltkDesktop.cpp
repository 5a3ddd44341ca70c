// The desktop as the X server shows it, through FLTK.
#include "vcl/fltk/FltkDesktop.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xresource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "vcl/Desktop.h"
#include "vcl/Form.h"
#include "vcl/fltk/DisplayStart.h"
#include "vcl/fltk/Toolkit.h"
#include "vcl/fltk/a11y/Accessibility.h"

namespace vcl::fltk {
namespace {

// The box's measures follow the classic desktop's: its margins, a 75 × 23 button.
constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
// A turn of a loop that only ends on an event.
constexpr std::chrono::hours kUntilAnEvent{24};

// Enter presses it from anywhere in its window. The classic desktop marks its
// default button with a dark frame, not the toolkit's return-arrow glyph.
class DefaultButton : public Fl_Return_Button {
 public:
  using Fl_Return_Button::Fl_Return_Button;

  int handle(int event) override {
    return fltk::a11y::ReportFocus(*this, event, Fl_Return_Button::handle(event));
  }

 protected:
  void draw() override {
    Fl_Button::draw();
    fl_color(FL_FOREGROUND_COLOR);
    fl_rect(x(), y(), w(), h());
  }
};

// The keyboard while a box is open: its OK button has the focus; of the keys
// typed into the window below, only the box's own shortcuts (Enter, Escape)
// reach it, and nothing else does. Once the box has closed, the focus is back on
// the control that had it. With no window manager nobody else gives the
// server's focus back to the window below, should the box have had it.
class BoxFocus {
 public:
  BoxFocus() : before_(Fl::focus()) {
    int revert = 0;
    XGetInputFocus(fl_display, &below_, &revert);
    dispatch_ = Fl::event_dispatch();
    Fl::event_dispatch(&KeysBelowAsShortcuts);
  }

  void GiveBack() {
    Fl::event_dispatch(dispatch_);
    Window now = None;
    int revert = 0;
    XGetInputFocus(fl_display, &now, &revert);
    const bool nowhere = now == None || now == PointerRoot || now == DefaultRootWindow(fl_display);
    if (now != below_ && nowhere && fl_find(below_) != nullptr) {
      XSetInputFocus(fl_display, below_, RevertToParent, CurrentTime);
      // Done before anyone hears of the focus below, so that their next key lands there.
      XSync(fl_display, False);
    }
    if (!before_.deleted() && Fl::focus() != before_.widget()) before_.widget()->take_focus();
  }

 private:
  static int KeysBelowAsShortcuts(int event, Fl_Window* window) {
    if (Fl::modal() != nullptr && window != Fl::modal()) {
      if (event == FL_KEYBOARD) return Fl::handle(FL_SHORTCUT, window);
      if (event == FL_KEYUP) return 0;
    }
    return Fl::handle_(event, window);
  }

  Fl_Widget_Tracker before_;
  Window below_ = None;
  Fl_Event_Dispatch dispatch_ = nullptr;
};

// Xlib's own handler prints several lines and may leave a core behind; a game that
// lost its display has nothing to save, so it says so once and ends.
int OnDisplayLost(Display*) {
  std::fprintf(stderr, "%s: lost the connection to the X display\n", ProgramFileName().c_str());
  std::_Exit(EXIT_FAILURE);
}

class FltkDesktop : public Desktop {
 public:
  void Connect() override {
    if (fl_display != nullptr) return;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
      const char* name = std::getenv("DISPLAY");
      const std::string which = name != nullptr && *name != '\0'
                                    ? std::string("cannot open the X display ") + name
                                    : std::string("no X display (DISPLAY is not set)");
      const std::string program = ProgramFileName();
      std::fprintf(stderr, "%s: %s; run it on a desktop, or on a virtual one with: xvfb-run %s\n",
                   program.c_str(), which.c_str(), program.c_str());
      std::exit(EXIT_FAILURE);
    }
    // A write to a server that has gone would otherwise kill the game by SIGPIPE
    // before Xlib can report the lost connection.
    std::signal(SIGPIPE, SIG_IGN);
    fltk::OpenDisplay(display);
    // After FLTK, since 1.4 sets a handler of its own as it opens the display.
    XSetIOErrorHandler(&OnDisplayLost);
  }

  std::int32_t TextDpi() override {
    Connect();
    const char* resources = XResourceManagerString(fl_display);
    if (resources == nullptr) return 96;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    std::int32_t dpi = 96;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
      const double parsed = std::atof(value.addr);
      if (parsed > 0) dpi = static_cast<std::int32_t>(std::lround(parsed));
    }
    XrmDestroyDatabase(database);
    return dpi;
  }

  void Beep() override {
    Connect();
    fl_beep(FL_BEEP_DEFAULT);
    XFlush(fl_display);
  }

  void ShowMessage(const std::string& title, const std::string& text) override {
    Connect();
    StartFonts();
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
    int textWidth = 0, textHeight = 0;
    fl_measure(text.c_str(), textWidth, textHeight, 0);
    const int width = std::max(textWidth, kButtonWidth) + 2 * kMargin;
    const int height = textHeight + kButtonHeight + 3 * kMargin;

    Fl_Group::current(nullptr);
    auto box = std::make_unique<Fl_Window>(width, height);
    box->copy_label(title.c_str());
    box->xclass(ProgramFileName().c_str());
    auto* message = new Fl_Box(kMargin, kMargin, width - 2 * kMargin, textHeight);
    message->copy_label(text.c_str());
    message->align(FL_ALIGN_INSIDE | FL_ALIGN_CENTER);
    // The default button: Enter, Space and a click close the box; Escape and the
    // window's close button reach the window's own callback, which closes it too.
    auto* ok = new DefaultButton((width - kButtonWidth) / 2, height - kMargin - kButtonHeight,
                                 kButtonWidth, kButtonHeight, "OK");
    ok->callback([](Fl_Widget* button, void*) { button->window()->hide(); });
    box->end();
    box->set_modal();

    int sx, sy, sw, sh;
    Fl::screen_xywh(sx, sy, sw, sh);
    box->position(sx + (sw - width) / 2, sy + (sh - height) / 2);
    // Told before it is shown, so that a screen reader hears of the box before its
    // focus. What it says names it; its title is only the program's.
    fltk::a11y::Add(*box, fltk::a11y::Role::kAlert, text);
    fltk::a11y::Add(*message, fltk::a11y::Role::kLabel);
    fltk::a11y::Add(*ok, fltk::a11y::Role::kPushButton);
    BoxFocus focus;
    fltk::a11y::Opening(*box);
    box->show();
    ok->take_focus();
    while (box->shown()) ProcessMessages(kUntilAnEvent);
    fltk::a11y::Closed(*box);
    focus.GiveBack();
    fltk::a11y::Remove(*ok);
    fltk::a11y::Remove(*message);
    fltk::a11y::Remove(*box);
  }

  void Run(TForm& mainForm) override {
    Connect();
    mainForm.Show();
    while (mainForm.Visible()) ProcessMessages(kUntilAnEvent);
  }

  void ProcessMessages(std::chrono::milliseconds wait) override {
    Connect();
    Fl::wait(std::chrono::duration<double>(wait).count());
  }
};

}  // namespace

Desktop& TheFltkDesktop() {
  static FltkDesktop desktop;
  return desktop;
}

}  // namespace vcl::fltk
