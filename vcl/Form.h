#pragma once
#include <cstdint>
#include <vector>

#include "vcl/Control.h"
#include "vcl/FormClass.h"

namespace vcl {

class TSizeConstraints {
 public:
  TSizeConstraints(void* owner, void (*changed)(void*))
      : MinWidth(owner, changed, 0), MinHeight(owner, changed, 0) {}
  // Outer sizes; 0 sets no limit.
  Property<std::int32_t> MinWidth;
  Property<std::int32_t> MinHeight;
};

// A top-level window. Left, Top, Width and Height are its outer bounds, frame
// included; its controls are placed in client coordinates.
class TForm : public TControl {
 public:
  explicit TForm(TComponent* Owner);
  ~TForm() override;

  Property<TColor> Color;
  TSizeConstraints Constraints;
  Property<std::int32_t> PixelsPerInch;
  TNotifyEvent OnCreate;

  // What the window system's frame leaves of the outer size.
  std::int32_t ClientWidth() const;
  std::int32_t ClientHeight() const;

  // Rescales places, sizes and fonts from the design's PixelsPerInch to `dpi`.
  void ScaleTo(std::int32_t dpi);

  void Show();
  bool Visible() const;

  // Called by the creation sequence once the form is complete.
  void DoCreate();

  // From now on each control is described by `describer`, its designed place
  // being where it stands now; the controls' descriptions follow every change.
  void DescribeWith(FormClass::Describer describer);
  std::string Describe(const TControl& control) const;
  const std::vector<TControl*>& Controls() const { return controls_; }

  // Used by TControl::SetParent.
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void ReorderTabs();

  // The widget set reports where the window now is and the size of its client
  // area (the user or the window system moved or resized it).
  void WindowResized(std::int32_t left, std::int32_t top, std::int32_t clientWidth,
                     std::int32_t clientHeight);

 protected:
  void BoundsChanged() override;
  void CaptionChanged() override;
  void FontChanged() override;

 private:
  void ColorChanged();
  void ConstraintsChanged();
  void AnchorControls();

  WindowHandle* window_;  // the handle TControl owns
  std::vector<TControl*> controls_;
  FormClass::Describer describer_ = nullptr;
  bool syncing_ = false;  // taking the toolkit's word for the bounds
};

}  // namespace vcl
