#include "vcl/Control.h"

#include "vcl/Form.h"
#include "vcl/Saturate.h"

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
static Span Anchored(AxisRule rule, const AxisAnchor& anchor, std::int32_t client,
                     Span now) {
  using Wide = std::int64_t;
  if (rule.nearSide && rule.farSide)
    return {anchor.nearEdge, Saturated(Wide{client} - anchor.farEdge - anchor.nearEdge)};
  if (rule.nearSide) return now;
  if (rule.farSide) return {Saturated(Wide{client} - anchor.farEdge - now.size), now.size};
  if (anchor.client <= 0) return now;
  // The remembered centre is scaled in whole numbers first, so a half pixel stays
  // exactly a half and rounds the same way every time.
  const std::int32_t floated = Rounded(static_cast<double>(anchor.centre) * client / anchor.client +
                                       anchor.moved * client);
  return {Saturated(Wide{floated} - now.size / 2), now.size};
}

static std::int32_t CentreOf(std::int32_t position, std::int32_t size) {
  return Saturated(std::int64_t{position} + size / 2);
}

TControl::TControl(TComponent* Owner, std::int32_t width, std::int32_t height)
    : TComponent(Owner),
      Left(this, &Notify<TControl, &TControl::OnBoundsWritten>, 0),
      Top(this, &Notify<TControl, &TControl::OnBoundsWritten>, 0),
      Width(this, &Notify<TControl, &TControl::OnBoundsWritten>, width),
      Height(this, &Notify<TControl, &TControl::OnBoundsWritten>, height),
      Caption(this, &Notify<TControl, &TControl::CaptionChanged>),
      Font(this, &Notify<TControl, &TControl::FontChanged>),
      ParentFont(this, &Notify<TControl, &TControl::FontChanged>, true),
      Anchors(this, &Notify<TControl, &TControl::OnBoundsWritten>, akLeft | akTop),
      TabOrder(this, &Notify<TControl, &TControl::TabOrderChanged>, 0) {}

TControl::~TControl() { SetParent(nullptr); }

void TControl::SetHandle(std::unique_ptr<ControlHandle> handle) {
  handle_ = std::move(handle);
  BoundsChanged();
  CaptionChanged();
  FontChanged();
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
  // A write by the program moves the resting place with it; the layer's own moves don't.
  if (parent_ != nullptr && !anchoring_) Follow(parent_->ClientWidth(), parent_->ClientHeight());
}

void TControl::BoundsChanged() {
  handle_->SetBounds({Left, Top, Width, Height});
  DescriptionChanged();
}

// Only a change reaches the widget set: a turn's four writes say one thing.
void TControl::DescriptionChanged() {
  if (parent_ == nullptr) return;
  std::string text = parent_->Describe(*this);
  if (text == description_) return;
  description_ = std::move(text);
  handle_->SetDescription(description_);
}

void TControl::CaptionChanged() { handle_->SetCaption(Caption); }

void TControl::FontChanged() {
  handle_->SetFont(ParentFont && parent_ != nullptr ? parent_->Font : Font);
}

void TControl::Remember(std::int32_t clientWidth, std::int32_t clientHeight) {
  using Wide = std::int64_t;
  const std::int32_t centreX = CentreOf(Left, Width), centreY = CentreOf(Top, Height);
  horizontal_ = {Left, Saturated(Wide{clientWidth} - Left - Width), centreX, clientWidth, 0,
                 centreX};
  vertical_ = {Top, Saturated(Wide{clientHeight} - Top - Height), centreY, clientHeight, 0,
               centreY};
}

// Takes a program's move as a move of the centre's fraction, not as a new place
// to float from, which would keep each rounding. Moves at the remembered client
// size, as the design's own writes are, stay in whole pixels; elsewhere a turn's
// four writes shift the fraction and shift it back, which cancels exactly.
void TControl::Follow(std::int32_t clientWidth, std::int32_t clientHeight) {
  using Wide = std::int64_t;
  auto follow = [](AxisAnchor& anchor, std::int32_t position, std::int32_t size,
                   std::int32_t client) {
    anchor.nearEdge = position;
    anchor.farEdge = Saturated(Wide{client} - position - size);
    const std::int32_t centre = CentreOf(position, size);
    const Wide step = Wide{centre} - anchor.lastCentre;
    if (client == anchor.client)
      anchor.centre = Saturated(anchor.centre + step);
    else if (client > 0)
      anchor.moved += static_cast<double>(step) / client;
    anchor.lastCentre = centre;
  };
  follow(horizontal_, Left, Width, clientWidth);
  follow(vertical_, Top, Height, clientHeight);
}

TControl::Placement TControl::AnchoredPlace(std::int32_t clientWidth,
                                            std::int32_t clientHeight) const {
  const AxisRule across{(Anchors & akLeft) != 0, (Anchors & akRight) != 0};
  const AxisRule down{(Anchors & akTop) != 0, (Anchors & akBottom) != 0};
  const Span x = Anchored(across, horizontal_, clientWidth, {Left, Width});
  const Span y = Anchored(down, vertical_, clientHeight, {Top, Height});
  return {x.position, y.position, x.size, y.size};
}

void TControl::AnchorTo(std::int32_t clientWidth, std::int32_t clientHeight) {
  const Placement place = AnchoredPlace(clientWidth, clientHeight);
  anchoring_ = true;
  if (place.left != Left) Left = place.left;
  if (place.width != Width) Width = place.width;
  if (place.top != Top) Top = place.top;
  if (place.height != Height) Height = place.height;
  anchoring_ = false;
  horizontal_.lastCentre = CentreOf(Left, Width);
  vertical_.lastCentre = CentreOf(Top, Height);
}

void TControl::TabOrderChanged() {
  if (parent_ != nullptr) parent_->ReorderTabs();
}

}  // namespace vcl
