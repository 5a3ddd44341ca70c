#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xutil.h>

#include <errno.h>

#include <algorithm>

#include "vcl/Form.h"
#include "vcl/Resources.h"
#include "vcl/Saturate.h"
#include "vcl/fltk/ChildHandle.h"
#include "vcl/fltk/IconImage.h"
#include "vcl/fltk/Toolkit.h"
#include "vcl/fltk/WindowFrame.h"
#include "vcl/fltk/a11y/Accessibility.h"

namespace vcl {
namespace {

// Drawn off screen and copied on, so a redraw never flickers. FLTK's own double
// window does the same, but first asks the server about its double-buffer
// extension, three round trips before the first frame.
class FormWindow : public Fl_Window {
 public:
  FormWindow(TForm& form, FrameExtents frame) : Fl_Window(0, 0, 0, 0), form_(form), frame_(frame) {
    end();
    callback(&FormWindow::OnClose);
    xclass(program_invocation_short_name);
  }

  void resize(int x, int y, int w, int h) override {
    Fl_Window::resize(x, y, w, h);
    // FLTK places the client area; the form's place is its frame's.
    form_.WindowResized(Saturated(std::int64_t{x} - frame_.left),
                        Saturated(std::int64_t{y} - frame_.top), w, h);
    fltk::a11y::Moved(*this);
  }

  ~FormWindow() override { DropBuffer(); }

  void hide() override {
    DropBuffer();
    Fl_Window::hide();
  }

  void flush() override {
    make_current();
    if (buffer_ == 0 || bufferWidth_ != w() || bufferHeight_ != h()) {
      DropBuffer();
      buffer_ = fl_create_offscreen(w(), h());
      bufferWidth_ = w();
      bufferHeight_ = h();
      damage(FL_DAMAGE_ALL);
    }
    if (damage() & ~FL_DAMAGE_EXPOSE) {
      fl_begin_offscreen(buffer_);
      draw();
      fl_end_offscreen();
    }
    fl_copy_offscreen(0, 0, w(), h(), buffer_, 0, 0);
    fltk::a11y::FirstFrameShown();
  }

  // A designed window opens where its design says, not where the toolkit would put it.
  void PlaceAsDesigned() { force_position(1); }

  FrameExtents Frame() const { return frame_; }

 private:
  // FLTK closes a window on Escape; a desktop window closes only when asked to.
  static void OnClose(Fl_Widget* window, void*) {
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    window->hide();
  }

  void DropBuffer() {
    if (buffer_ != 0) fl_delete_offscreen(buffer_);
    buffer_ = 0;
  }

  TForm& form_;
  const FrameExtents frame_;
  Fl_Offscreen buffer_ = 0;
  int bufferWidth_ = 0, bufferHeight_ = 0;
};

class WindowFace : public WindowHandle {
 public:
  explicit WindowFace(TForm& form) {
    Fl_Group::current(nullptr);
    window_ = std::make_unique<FormWindow>(form, FrameOfTheDesktop());
    fltk::a11y::Add(*window_, fltk::a11y::Role::kFrame);
  }

  ~WindowFace() override {
    fltk::a11y::Remove(*window_);
    if (skippingMapNotice_) Fl::remove_system_handler(&SkipFirstMapNotice);
  }

  FrameExtents Frame() const override { return window_->Frame(); }

  void SetBounds(const Bounds& outer) override {
    const FrameExtents frame = Frame();
    // FLTK asks for static gravity: the client area lands where it is put, and
    // so the frame where the form's bounds say.
    window_->resize(Saturated(std::int64_t{outer.left} + frame.left),
                    Saturated(std::int64_t{outer.top} + frame.top),
                    Saturated(std::int64_t{outer.width} - frame.left - frame.right),
                    Saturated(std::int64_t{outer.height} - frame.top - frame.bottom));
    window_->PlaceAsDesigned();
    // FLTK pins the size of a window it resizes for the program; put the limits back.
    ApplyMinSize();
  }

  void SetCaption(const std::string& caption) override {
    window_->copy_label(caption.c_str());
    if (window_->shown()) NameWindowForOldTools();
  }

  // A window draws no text of its own; its controls take its font from the core.
  void SetFont(const TFont&) override {}

  void SetColor(TColor color) override {
    window_->color(toolkit::ColorOf(color));
    window_->redraw();
  }

  void SetMinSize(std::int32_t width, std::int32_t height) override {
    minWidth_ = width;
    minHeight_ = height;
    ApplyMinSize();
  }

  void Adopt(ControlHandle& child) override { window_->add(WidgetOf(child)); }
  void Release(ControlHandle& child) override { window_->remove(WidgetOf(child)); }

  void SetTabOrder(const std::vector<ControlHandle*>& children) override {
    // FLTK moves the focus through a window's children in their order.
    for (std::size_t i = 0; i < children.size(); ++i)
      window_->insert(WidgetOf(*children[i]), static_cast<int>(i));
  }

  void Show() override {
    const bool first = !window_->shown();
    if (first) {
      if (const char* const* xpm = IconResource::Find("MAINICON"))
        window_->icon(fltk::IconImage(xpm).get());  // FLTK keeps a copy
    }
    window_->show();
    if (first && IsFrameless()) {
      Fl::add_system_handler(&SkipFirstMapNotice, this);
      skippingMapNotice_ = true;
    }
    NameWindowForOldTools();
  }

  bool Visible() const override { return window_->shown() && window_->visible(); }

 private:
  bool IsFrameless() const {
    const FrameExtents frame = Frame();
    return frame.left == 0 && frame.top == 0 && frame.right == 0 && frame.bottom == 0;
  }

  // On the map notice FLTK asks the server where the window went, two round
  // trips. With no window manager it went where it was put, so FLTK is spared
  // the first notice; the window is already shown as far as FLTK is concerned.
  static int SkipFirstMapNotice(void* event, void* face) {
    auto& self = *static_cast<WindowFace*>(face);
    const auto& notice = *static_cast<const XEvent*>(event);
    if (notice.type != MapNotify || notice.xmap.window != fl_xid(self.window_.get())) return 0;
    Fl::remove_system_handler(&SkipFirstMapNotice);
    self.skippingMapNotice_ = false;
    return 1;
  }

  static Fl_Widget& WidgetOf(ControlHandle& child) {
    return static_cast<fltk::ChildHandle&>(child).Widget();
  }

  void ApplyMinSize() {
    const FrameExtents frame = Frame();
    const int width = std::max(Saturated(std::int64_t{minWidth_} - frame.left - frame.right), 0);
    const int height = std::max(Saturated(std::int64_t{minHeight_} - frame.top - frame.bottom), 0);
    window_->size_range(width, height, 0, 0);
  }

  // FLTK writes the caption's UTF-8 bytes into WM_NAME as if they were Latin-1,
  // so tools that read only that property would show "jÃ¡tÃ©k". Xlib encodes it
  // properly: as Latin-1 where it fits, as compound text where it does not.
  void NameWindowForOldTools() {
    char* caption = const_cast<char*>(window_->label());
    XTextProperty name{};
    if (caption != nullptr &&
        Xutf8TextListToTextProperty(fl_display, &caption, 1, XStdICCTextStyle, &name) == Success) {
      XSetWMName(fl_display, fl_xid(window_.get()), &name);
      XSetWMIconName(fl_display, fl_xid(window_.get()), &name);
      XFree(name.value);
    }
  }

  // The program connects before it builds a form; a desktop of a benchmark's
  // or a test's that shows nothing never does.
  static FrameExtents FrameOfTheDesktop() { return fltk::FrameOfNewWindows(fl_display); }

  bool skippingMapNotice_ = false;
  std::unique_ptr<FormWindow> window_;
  std::int32_t minWidth_ = 0, minHeight_ = 0;
};

}  // namespace

std::unique_ptr<WindowHandle> NewWindowHandle(TForm& form) {
  return std::make_unique<WindowFace>(form);
}

}  // namespace vcl
