#include "vcl/Control.h"

#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include "vcl/Form.h"
#include "vcl/Saturate.h"
#include "vcl/Toolkit.h"

namespace vcl {
namespace {

struct Span {
  std::int32_t position;
  std::int32_t size;
};

struct AxisRule {
  bool nearSide;
  bool farSide;
};

}  // namespace

// One axis of the anchoring rule. With neither side anchored the control floats:
// it keeps its size and its centre keeps its fraction of the client extent.
static Span Anchored(AxisRule rule, std::int32_t nearEdge, std::int32_t farEdge,
                     std::int32_t centre, std::int32_t referenceClient, std::int32_t client,
                     Span now) {
  using Wide = std::int64_t;
  if (rule.nearSide && rule.farSide)
    return {nearEdge, Saturated(Wide{client} - farEdge - nearEdge)};
  if (rule.nearSide) return now;
  if (rule.farSide) return {Saturated(Wide{client} - farEdge - now.size), now.size};
  if (referenceClient <= 0) return now;
  const std::int32_t floated = Rounded(static_cast<double>(centre) * client / referenceClient);
  return {Saturated(Wide{floated} - now.size / 2), now.size};
}

TControl::TControl(TComponent* Owner, Fl_Widget* widget, std::int32_t width,
                   std::int32_t height)
    : TComponent(Owner),
      Left(this, &Notify<TControl, &TControl::OnBoundsWritten>, 0),
      Top(this, &Notify<TControl, &TControl::OnBoundsWritten>, 0),
      Width(this, &Notify<TControl, &TControl::OnBoundsWritten>, width),
      Height(this, &Notify<TControl, &TControl::OnBoundsWritten>, height),
      Caption(this, &Notify<TControl, &TControl::CaptionChanged>),
      Font(this, &Notify<TControl, &TControl::FontChanged>),
      ParentFont(this, &Notify<TControl, &TControl::FontChanged>, true),
      Anchors(this, &Notify<TControl, &TControl::OnBoundsWritten>, akLeft | akTop),
      TabOrder(this, &Notify<TControl, &TControl::TabOrderChanged>, 0),
      widget_(widget) {
  widget_->user_data(this);
}

TControl::~TControl() {
  SetParent(nullptr);
  delete widget_;
}

void TControl::SetParent(TForm* parent) {
  if (parent == parent_) return;
  if (parent_ != nullptr) parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->InsertControl(this);
    Remember(parent_->ClientWidth(), parent_->ClientHeight());
    FontChanged();
  }
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::OnBoundsWritten() {
  BoundsChanged();
  // A write by the program sets a new resting place; the layer's own moves don't.
  if (parent_ != nullptr && !anchoring_ &&
      !SitsAsAnchored(parent_->ClientWidth(), parent_->ClientHeight()))
    Remember(parent_->ClientWidth(), parent_->ClientHeight());
}

void TControl::BoundsChanged() {
  widget_->resize(Left, Top, Width, Height);
  if (Fl_Window* window = widget_->window()) window->redraw();
}

void TControl::CaptionChanged() {
  widget_->copy_label(Caption().c_str());
  widget_->redraw_label();
}

void TControl::FontChanged() {
  const TFont& font = ParentFont && parent_ != nullptr ? parent_->Font : Font;
  widget_->labelfont(toolkit::FaceOf(font));
  widget_->labelsize(toolkit::PixelSizeOf(font));
  widget_->labelcolor(toolkit::ColorOf(font.Color));
  widget_->redraw_label();
}

void TControl::Remember(std::int32_t clientWidth, std::int32_t clientHeight) {
  using Wide = std::int64_t;
  horizontal_ = {Left, Saturated(Wide{clientWidth} - Left - Width),
                 Saturated(Wide{Left} + Width / 2), clientWidth};
  vertical_ = {Top, Saturated(Wide{clientHeight} - Top - Height),
               Saturated(Wide{Top} + Height / 2), clientHeight};
}

TControl::Placement TControl::AnchoredPlace(std::int32_t clientWidth,
                                            std::int32_t clientHeight) const {
  const AxisRule across{(Anchors & akLeft) != 0, (Anchors & akRight) != 0};
  const AxisRule down{(Anchors & akTop) != 0, (Anchors & akBottom) != 0};
  const Span x = Anchored(across, horizontal_.nearEdge, horizontal_.farEdge, horizontal_.centre,
                          horizontal_.client, clientWidth, {Left, Width});
  const Span y = Anchored(down, vertical_.nearEdge, vertical_.farEdge, vertical_.centre,
                          vertical_.client, clientHeight, {Top, Height});
  return {x.position, y.position, x.size, y.size};
}

bool TControl::SitsAsAnchored(std::int32_t clientWidth, std::int32_t clientHeight) const {
  const Placement place = AnchoredPlace(clientWidth, clientHeight);
  return place.left == Left && place.top == Top && place.width == Width &&
         place.height == Height;
}

void TControl::AnchorTo(std::int32_t clientWidth, std::int32_t clientHeight) {
  const Placement place = AnchoredPlace(clientWidth, clientHeight);
  anchoring_ = true;
  if (place.left != Left) Left = place.left;
  if (place.width != Width) Width = place.width;
  if (place.top != Top) Top = place.top;
  if (place.height != Height) Height = place.height;
  anchoring_ = false;
}

void TControl::TabOrderChanged() {
  if (parent_ != nullptr) parent_->ReorderTabs();
}

}  // namespace vcl
