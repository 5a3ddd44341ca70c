#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "vcl/Component.h"
#include "vcl/Graphics.h"
#include "vcl/Widgets.h"

namespace vcl {

class TForm;

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TAnchorKind : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = std::uint8_t;  // an OR of TAnchorKind bits

// Where a control sat along one axis, against which client extent; floating
// places are always worked out from this, so rounding never adds up over many resizes.
struct AxisAnchor {
  std::int32_t nearEdge = 0;  // Left or Top
  std::int32_t farEdge = 0;   // distance from the right or bottom side
  std::int32_t centre = 0;
  std::int32_t client = 0;
  // What the program's own moves since added to the centre, as a fraction of
  // the client extent each was made in.
  double moved = 0;
  // The centre after the latest write, so a move is known by how far it went.
  std::int32_t lastCentre = 0;
};

// A visible control with its own handle in the widget set. Every write of a
// geometry property resizes the handle at once; reads always return what was written.
class TControl : public TComponent {
 public:
  ~TControl() override;

  Property<std::int32_t> Left;
  Property<std::int32_t> Top;
  Property<std::int32_t> Width;
  Property<std::int32_t> Height;
  Property<std::string> Caption;
  TFont Font;
  Property<bool> ParentFont;
  Property<TAnchors> Anchors;
  Property<std::int32_t> TabOrder;
  TNotifyEvent OnClick;

  TForm* Parent() const { return parent_; }
  void SetParent(TForm* parent);

  // What a click on the control does; the widget set calls it, and so can the game.
  void Click();

  // Moves the control for a new client size of its parent, as its Anchors say.
  void AnchorTo(std::int32_t clientWidth, std::int32_t clientHeight);

  ControlHandle& Handle() const { return *handle_; }

  // Where the control stood when its form was complete, before the program
  // or the user moved anything.
  Bounds DesignedBounds() const { return designed_; }
  // What its form says of it to assistive technology; see TForm::DescribeWith.
  const std::string& Description() const { return description_; }

 protected:
  friend class TForm;  // passes its font on, sets scaled places to float from and designed places

  // The control's handle is made by the derived class, once it can be.
  TControl(TComponent* Owner, std::int32_t width, std::int32_t height);
  void SetHandle(std::unique_ptr<ControlHandle> handle);

  virtual void BoundsChanged();
  virtual void CaptionChanged();
  virtual void FontChanged();

 private:
  void DescriptionChanged();
  struct Placement {
    std::int32_t left, top, width, height;
  };

  void OnBoundsWritten();
  void TabOrderChanged();
  Placement AnchoredPlace(std::int32_t clientWidth, std::int32_t clientHeight) const;
  void Remember(std::int32_t clientWidth, std::int32_t clientHeight);
  void Follow(std::int32_t clientWidth, std::int32_t clientHeight);

  std::unique_ptr<ControlHandle> handle_;
  TForm* parent_ = nullptr;
  AxisAnchor horizontal_, vertical_;
  bool anchoring_ = false;
  Bounds designed_{};
  std::string description_;
};

}  // namespace vcl
