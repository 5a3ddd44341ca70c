#pragma once
#include <cstdint>
#include <ostream>

#include "vcl/Control.h"

// A control's place and size, compared and printed as one value.
struct Bounds {
  std::int32_t left, top, width, height;

  bool operator==(const Bounds&) const = default;
  // Left + half of Width, Top + half of Height, halves truncated.
  std::int32_t CentreX() const { return left + width / 2; }
  std::int32_t CentreY() const { return top + height / 2; }
};

inline Bounds BoundsOf(const vcl::TControl& control) {
  return {control.Left, control.Top, control.Width, control.Height};
}

inline void SetBounds(vcl::TControl& control, const Bounds& bounds) {
  control.Left = bounds.left;
  control.Top = bounds.top;
  control.Width = bounds.width;
  control.Height = bounds.height;
}

inline std::ostream& operator<<(std::ostream& out, const Bounds& b) {
  return out << b.width << "x" << b.height << " at (" << b.left << "," << b.top << ")";
}
