#include "vcl/Form.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/x.H>
#include <X11/Xutil.h>

#include <algorithm>

#include "vcl/Resources.h"
#include "vcl/Toolkit.h"

namespace vcl {
namespace {

class FormWindow : public Fl_Double_Window {
 public:
  FormWindow() : Fl_Double_Window(0, 0, 0, 0) {
    end();
    callback(&FormWindow::OnClose);
  }

  void resize(int x, int y, int w, int h) override {
    Fl_Double_Window::resize(x, y, w, h);
    if (user_data() != nullptr)
      static_cast<TForm*>(static_cast<TControl*>(user_data()))->WindowResized(x, y, w, h);
  }

  // A designed window opens where its design says, not where the toolkit would put it.
  void PlaceAsDesigned() { force_position(1); }

 private:
  // FLTK closes a window on Escape; a desktop window closes only when asked to.
  static void OnClose(Fl_Widget* window, void*) {
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    window->hide();
  }
};

Fl_Double_Window* NewFormWindow() {
  Fl_Group::current(nullptr);
  return new FormWindow();
}

std::int32_t Scaled(std::int32_t value, std::int32_t to, std::int32_t from) {
  return Rounded(static_cast<double>(value) * to / from);
}

}  // namespace

TForm::TForm(TComponent* Owner)
    : TControl(Owner, NewFormWindow(), 320, 240),
      Color(this, &Notify<TForm, &TForm::ColorChanged>, clBtnFace),
      Constraints(this, &Notify<TForm, &TForm::ConstraintsChanged>),
      PixelsPerInch(96),
      TextHeight(13),
      OldCreateOrder(false),
      window_(static_cast<Fl_Double_Window*>(Widget())) {
  ParentFont = false;
  BoundsChanged();
}

TForm::~TForm() {
  // The controls' widgets sit inside the window, so they go before it does.
  DestroyComponents();
}

void TForm::BoundsChanged() {
  if (syncing_) return;
  window_->resize(Left, Top, ClientWidth(), ClientHeight());
  static_cast<FormWindow*>(window_)->PlaceAsDesigned();
  // FLTK pins the size of a window it resizes for the program; put the limits back.
  ConstraintsChanged();
}

void TForm::CaptionChanged() {
  window_->copy_label(Caption().c_str());
  if (window_->shown()) NameWindowForOldTools();
}

// FLTK writes the caption's UTF-8 bytes into WM_NAME as if they were Latin-1,
// so tools that read only that property would show "jÃ¡tÃ©k". Xlib encodes it
// properly: as Latin-1 where it fits, as compound text where it does not.
void TForm::NameWindowForOldTools() {
  char* caption = const_cast<char*>(Caption().c_str());
  XTextProperty name{};
  if (Xutf8TextListToTextProperty(fl_display, &caption, 1, XStdICCTextStyle, &name) == Success) {
    XSetWMName(fl_display, fl_xid(window_), &name);
    XSetWMIconName(fl_display, fl_xid(window_), &name);
    XFree(name.value);
  }
}

void TForm::FontChanged() {
  for (TControl* control : controls_)
    if (control->ParentFont) control->FontChanged();
}

void TForm::ColorChanged() {
  window_->color(toolkit::ColorOf(Color));
  window_->redraw();
}

void TForm::ConstraintsChanged() {
  const int minWidth = std::max(Saturated(std::int64_t{Constraints.MinWidth} - FrameWidth), 0);
  const int minHeight = std::max(Saturated(std::int64_t{Constraints.MinHeight} - FrameHeight), 0);
  window_->size_range(minWidth, minHeight, 0, 0);
}

void TForm::WindowResized(std::int32_t x, std::int32_t y, std::int32_t clientWidth,
                          std::int32_t clientHeight) {
  syncing_ = true;
  Left = x;
  Top = y;
  Width = Saturated(std::int64_t{clientWidth} + FrameWidth);
  Height = Saturated(std::int64_t{clientHeight} + FrameHeight);
  syncing_ = false;
  AnchorControls();
}

void TForm::AnchorControls() {
  for (TControl* control : controls_) control->AnchorTo(ClientWidth(), ClientHeight());
}

void TForm::ScaleTo(std::int32_t dpi) {
  const std::int32_t from = PixelsPerInch;
  if (dpi == from || dpi <= 0 || from <= 0) return;
  struct Designed {
    TControl* control;
    std::int32_t left, top, width, height;
  };
  // Taken before the window changes size, which would float the controls first.
  std::vector<Designed> designed;
  for (TControl* control : controls_)
    designed.push_back({control, control->Left, control->Top, control->Width, control->Height});

  Constraints.MinWidth = Scaled(Constraints.MinWidth, dpi, from);
  Constraints.MinHeight = Scaled(Constraints.MinHeight, dpi, from);
  Left = Scaled(Left, dpi, from);
  Top = Scaled(Top, dpi, from);
  Width = Scaled(Width, dpi, from);
  Height = Scaled(Height, dpi, from);
  Font.Height = Scaled(Font.Height, dpi, from);
  for (const Designed& d : designed) {
    d.control->Left = Scaled(d.left, dpi, from);
    d.control->Top = Scaled(d.top, dpi, from);
    d.control->Width = Scaled(d.width, dpi, from);
    d.control->Height = Scaled(d.height, dpi, from);
    d.control->Font.Height = Scaled(d.control->Font.Height, dpi, from);
    d.control->Remember(ClientWidth(), ClientHeight());
  }
  PixelsPerInch = dpi;
}

void TForm::Show() {
  if (!window_->shown()) {
    if (const char* const* xpm = IconResource::Find("MAINICON")) {
      Fl_Pixmap pixmap(xpm);
      const Fl_RGB_Image icon(&pixmap);
      window_->icon(&icon);  // FLTK keeps a copy
    }
  }
  window_->show();
  NameWindowForOldTools();
}

bool TForm::Visible() const { return window_->shown() && window_->visible(); }

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::InsertControl(TControl* control) {
  controls_.push_back(control);
  window_->add(control->Widget());
  ReorderTabs();
}

void TForm::RemoveControl(TControl* control) {
  std::erase(controls_, control);
  window_->remove(control->Widget());
}

void TForm::ReorderTabs() {
  // FLTK moves the focus through a window's children in their order.
  std::stable_sort(controls_.begin(), controls_.end(),
                   [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
  for (std::size_t i = 0; i < controls_.size(); ++i)
    window_->insert(*controls_[i]->Widget(), static_cast<int>(i));
}

}  // namespace vcl
