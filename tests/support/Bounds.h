#pragma once
// The core's rectangle as the tests use it: its centre, an order to sort by, its
// text in a failure's message, and a control's read and set as one value.
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>

#include "vcl/Control.h"
#include "vcl/Widgets.h"

namespace vcl {

// Left + half of Width, Top + half of Height, halves truncated.
inline std::int32_t CentreX(const Bounds& b) { return b.left + b.width / 2; }
inline std::int32_t CentreY(const Bounds& b) { return b.top + b.height / 2; }

inline bool Contains(const Bounds& b, std::int32_t x, std::int32_t y) {
  return x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height;
}

// Left to right, then top to bottom, then by size: for comparing sets of places.
inline bool Before(const Bounds& a, const Bounds& b) {
  return std::tie(a.left, a.top, a.width, a.height) < std::tie(b.left, b.top, b.width, b.height);
}

inline std::string Text(const Bounds& b) {
  return std::to_string(b.width) + "x" + std::to_string(b.height) + " at (" +
         std::to_string(b.left) + "," + std::to_string(b.top) + ")";
}

inline std::ostream& operator<<(std::ostream& out, const Bounds& b) { return out << Text(b); }

}  // namespace vcl

inline vcl::Bounds BoundsOf(const vcl::TControl& control) {
  return {control.Left, control.Top, control.Width, control.Height};
}

inline void SetBounds(vcl::TControl& control, const vcl::Bounds& bounds) {
  control.Left = bounds.left;
  control.Top = bounds.top;
  control.Width = bounds.width;
  control.Height = bounds.height;
}
