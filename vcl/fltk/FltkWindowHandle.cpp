#include "vcl/fltk/FltkWindowHandle.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xutil.h>

#include "vcl/Desktop.h"
#include "vcl/Form.h"
#include "vcl/Resources.h"
#include "vcl/Saturate.h"
#include "vcl/fltk/FltkButtonHandle.h"
#include "vcl/fltk/IconImage.h"
#include "vcl/fltk/Toolkit.h"
#include "vcl/fltk/WindowFrame.h"
#include "vcl/fltk/a11y/Accessibility.h"

namespace vcl::fltk {

// Drawn off screen and copied on, so a redraw never flickers. FLTK's own double
// window does the same, but first asks the server about its double-buffer
// extension, three round trips before the first frame.
class FormWindow : public Fl_Window {
 public:
  FormWindow(TForm& form, FrameExtents frame) : Fl_Window(0, 0, 0, 0), form_(form), frame_(frame) {
    end();
    callback(&FormWindow::OnClose);
    xclass(ProgramFileName().c_str());
  }

  void resize(int x, int y, int w, int h) override {
    Fl_Window::resize(x, y, w, h);
    // FLTK places the client area; the form's place is its frame's.
    form_.WindowResized(Saturated(std::int64_t{x} - frame_.left),
                        Saturated(std::int64_t{y} - frame_.top), w, h);
    a11y::Moved(*this);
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
      StartFonts();
      fl_begin_offscreen(buffer_);
      draw();
      fl_end_offscreen();
    }
    fl_copy_offscreen(0, 0, w(), h(), buffer_, 0, 0);
    a11y::FirstFrameShown();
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

FltkWindowHandle::FltkWindowHandle(TForm& form) {
  Fl_Group::current(nullptr);
  window_ = std::make_unique<FormWindow>(form, FrameOfTheDesktop());
  a11y::Add(*window_, a11y::Role::kFrame);
}

FltkWindowHandle::~FltkWindowHandle() {
  a11y::Remove(*window_);
  if (skippingMapNotice_) Fl::remove_system_handler(&SkipFirstMapNotice);
}

FrameExtents FltkWindowHandle::Frame() const {
  return window_->Frame();
}

void FltkWindowHandle::SetBounds(const Bounds& outer) {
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

void FltkWindowHandle::SetCaption(const std::string& caption) {
  window_->copy_label(caption.c_str());
  if (window_->shown()) NameWindowForOldTools();
}

void FltkWindowHandle::SetColor(TColor color) {
  window_->color(ColorOf(color));
  window_->redraw();
}

void FltkWindowHandle::SetMinSize(std::int32_t width, std::int32_t height) {
  minWidth_ = width;
  minHeight_ = height;
  ApplyMinSize();
}

void FltkWindowHandle::Adopt(ControlHandle& child) {
  window_->add(WidgetOf(child));
}

void FltkWindowHandle::Release(ControlHandle& child) {
  window_->remove(WidgetOf(child));
}

void FltkWindowHandle::SetTabOrder(const std::vector<ControlHandle*>& children) {
  // FLTK moves the focus through a window's children in their order.
  for (std::size_t i = 0; i < children.size(); ++i)
    window_->insert(WidgetOf(*children[i]), static_cast<int>(i));
}

void FltkWindowHandle::Show() {
  const bool first = !window_->shown();
  if (first) {
    if (const char* const* xpm = IconResource::Find("MAINICON"))
      window_->icon(IconImage(xpm).get());  // FLTK keeps a copy
  }
  window_->show();
  if (first && IsFrameless()) {
    Fl::add_system_handler(&SkipFirstMapNotice, this);
    skippingMapNotice_ = true;
  }
  NameWindowForOldTools();
}

bool FltkWindowHandle::Visible() const {
  return window_->shown() && window_->visible();
}

bool FltkWindowHandle::IsFrameless() const {
  const FrameExtents frame = Frame();
  return frame.left == 0 && frame.top == 0 && frame.right == 0 && frame.bottom == 0;
}

int FltkWindowHandle::SkipFirstMapNotice(void* event, void* handle) {
  auto& self = *static_cast<FltkWindowHandle*>(handle);
  const auto& notice = *static_cast<const XEvent*>(event);
  if (notice.type != MapNotify || notice.xmap.window != fl_xid(self.window_.get())) return 0;
  Fl::remove_system_handler(&SkipFirstMapNotice);
  self.skippingMapNotice_ = false;
  return 1;
}

Fl_Widget& FltkWindowHandle::WidgetOf(ControlHandle& child) {
  return static_cast<FltkButtonHandle&>(child).Widget();
}

void FltkWindowHandle::ApplyMinSize() {
  const ClientSize least = MinClientSize(minWidth_, minHeight_, Frame());
  window_->size_range(least.width, least.height, 0, 0);
}

void FltkWindowHandle::NameWindowForOldTools() {
  char* caption = const_cast<char*>(window_->label());
  XTextProperty name{};
  if (caption != nullptr &&
      Xutf8TextListToTextProperty(fl_display, &caption, 1, XStdICCTextStyle, &name) == Success) {
    XSetWMName(fl_display, fl_xid(window_.get()), &name);
    XSetWMIconName(fl_display, fl_xid(window_.get()), &name);
    XFree(name.value);
  }
}

FrameExtents FltkWindowHandle::FrameOfTheDesktop() {
  return FrameOfNewWindows(fl_display);
}

}  // namespace vcl::fltk
