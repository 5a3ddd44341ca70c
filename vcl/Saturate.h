#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vcl {

// Geometry is any 32-bit value a design may give, so sums are taken wide and
// pinned to the 32-bit range instead of overflowing.
constexpr std::int32_t Saturated(std::int64_t value) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

inline std::int32_t Rounded(double value) {
  constexpr double low = std::numeric_limits<std::int32_t>::min();
  constexpr double high = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::lround(std::clamp(value, low, high)));
}

}  // namespace vcl
