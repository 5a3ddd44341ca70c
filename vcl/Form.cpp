/*
 * Keeps a form's properties, its window and its child controls in step. Property writes go out to
 * the window through the change hooks, while moves and resizes reported by the widget set come in
 * through WindowResized, with syncing_ keeping the two directions apart. The control list is held
 * in tab order, and the same list serves for anchoring, scaling, fonts and descriptions.
 */
#include "vcl/Form.h"

#include "vcl/Saturate.h"

namespace vcl {
namespace {

// The product is taken in double, so large values do not overflow, and halves round away from
// zero: 75 from 96 to 120 dpi gives 93.75, hence 94, and a font height of -11 gives -13.75, hence
// -14.
std::int32_t Scaled(std::int32_t value, std::int32_t to, std::int32_t from) {
  return Rounded(static_cast<double>(value) * to / from);
}

}  // namespace

TForm::TForm(TComponent* Owner)
    : TControl(Owner, 320, 240),
      Color(this, &Notify<TForm, &TForm::ColorChanged>, clBtnFace),
      Constraints(this, &Notify<TForm, &TForm::ConstraintsChanged>),
      PixelsPerInch(96) {
  auto window = NewWindowHandle(*this);
  // Taken before the move below leaves `window` empty.
  window_ = window.get();
  SetHandle(std::move(window));
  // A property's initial value does not fire its hook, so the first colour is sent by hand.
  ColorChanged();
  ParentFont = false;
}

TForm::~TForm() {
  // The controls' widgets sit inside the window, so they go before it does.
  DestroyComponents();
}

std::int32_t TForm::ClientWidth() const {
  const FrameExtents frame = window_->Frame();
  // An outer width smaller than the frame comes out negative. With borders of 4 pixels, the
  // initial 320 leaves 312.
  return Saturated(std::int64_t{Width} - frame.left - frame.right);
}

std::int32_t TForm::ClientHeight() const {
  const FrameExtents frame = window_->Frame();
  return Saturated(std::int64_t{Height} - frame.top - frame.bottom);
}

void TForm::BoundsChanged() {
  if (!syncing_) window_->SetBounds({Left, Top, Width, Height});
}

void TForm::CaptionChanged() { window_->SetCaption(Caption); }

void TForm::FontChanged() {
  for (TControl* control : controls_)
    if (control->ParentFont) control->FontChanged();
}

void TForm::ColorChanged() { window_->SetColor(Color); }

void TForm::ConstraintsChanged() { window_->SetMinSize(Constraints.MinWidth, Constraints.MinHeight); }

void TForm::WindowResized(std::int32_t left, std::int32_t top, std::int32_t clientWidth,
                          std::int32_t clientHeight) {
  const FrameExtents frame = window_->Frame();
  // Each write below leads to BoundsChanged; unguarded, the first would send the window its new
  // Left with the old Top and size, undoing what was just reported.
  syncing_ = true;
  Left = left;
  Top = top;
  Width = Saturated(std::int64_t{clientWidth} + frame.left + frame.right);
  Height = Saturated(std::int64_t{clientHeight} + frame.top + frame.bottom);
  syncing_ = false;
  // Only now, since the client size is worked out from both outer sizes.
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
  // Works from the recorded places, whatever the resize above did to the controls, so each value
  // is scaled exactly once.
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

void TForm::Show() { window_->Show(); }

bool TForm::Visible() const { return window_->Visible(); }

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::DescribeWith(FormClass::Describer describer) {
  describer_ = describer;
  // All places first: a description may depend on the others'.
  for (TControl* control : controls_)
    control->designed_ = {control->Left, control->Top, control->Width, control->Height};
  for (TControl* control : controls_) control->DescriptionChanged();
}

std::string TForm::Describe(const TControl& control) const {
  return describer_ ? describer_(*this, control) : std::string();
}

void TForm::InsertControl(TControl* control) {
  controls_.push_back(control);
  window_->Adopt(control->Handle());
  // Adopted first, so the order sent to the window names only children it has.
  ReorderTabs();
}

void TForm::RemoveControl(TControl* control) {
  std::erase(controls_, control);
  window_->Release(control->Handle());
}

void TForm::ReorderTabs() {
  // A stable insertion sort: a form holds a handful of controls, and a library
  // sort would weigh more in the browser's download than all of them.
  for (std::size_t i = 1; i < controls_.size(); ++i) {
    TControl* control = controls_[i];
    std::size_t at = i;
    // Stops at an equal TabOrder, so such controls keep their order; 2, 0, 1 becomes 0, 2, 1 and
    // then 0, 1, 2.
    for (; at > 0 && control->TabOrder < controls_[at - 1]->TabOrder; --at)
      controls_[at] = controls_[at - 1];
    controls_[at] = control;
  }
  std::vector<ControlHandle*> children;
  for (TControl* control : controls_) children.push_back(&control->Handle());
  window_->SetTabOrder(children);
}

}  // namespace vcl
