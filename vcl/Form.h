#pragma once
#include <cstdint>
#include <vector>

#include "vcl/Control.h"
#include "vcl/Saturate.h"

class Fl_Double_Window;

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

  // X11 leaves the frame to the window manager and tells its size only after the
  // window is mapped, so the layer assumes the classic frame the designs were
  // drawn against: a 4-pixel border all round and a 19-pixel title bar. The
  // client area is then the one the design's controls were laid out in.
  static constexpr std::int32_t FrameWidth = 8;
  static constexpr std::int32_t FrameHeight = 27;

  Property<TColor> Color;
  TSizeConstraints Constraints;
  Property<std::int32_t> PixelsPerInch;
  Property<std::int32_t> TextHeight;
  Property<bool> OldCreateOrder;
  TNotifyEvent OnCreate;

  std::int32_t ClientWidth() const { return Saturated(std::int64_t{Width} - FrameWidth); }
  std::int32_t ClientHeight() const { return Saturated(std::int64_t{Height} - FrameHeight); }

  // Rescales places, sizes and fonts from the design's PixelsPerInch to `dpi`.
  void ScaleTo(std::int32_t dpi);

  void Show();
  bool Visible() const;

  // Called by the creation sequence once the form is complete.
  void DoCreate();

  // Used by TControl::SetParent.
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void ReorderTabs();

  // The toolkit reports a new client size or place (the user resized or moved it).
  void WindowResized(std::int32_t x, std::int32_t y, std::int32_t clientWidth,
                     std::int32_t clientHeight);

 protected:
  void BoundsChanged() override;
  void CaptionChanged() override;
  void FontChanged() override;

 private:
  void ColorChanged();
  void ConstraintsChanged();
  void AnchorControls();
  void NameWindowForOldTools();

  Fl_Double_Window* window_;
  std::vector<TControl*> controls_;
  bool syncing_ = false;  // taking the toolkit's word for the bounds
};

}  // namespace vcl
