#pragma once
#include <cstdint>

#include "support/Bounds.h"
#include "support/DesignedButtons.h"

// Where tile `bit` lies flat as designed, and where it stands once turned
// about that centre.
inline vcl::Bounds DesignedFlat(std::size_t bit) {
  return {kDesignedButtons[bit].left, kDesignedButtons[bit].top, kDesignedWidth, kDesignedHeight};
}

inline vcl::Bounds DesignedUpright(std::size_t bit) {
  constexpr std::int32_t shift = kDesignedWidth / 2 - kDesignedHeight / 2;
  return {kDesignedButtons[bit].left + shift, kDesignedButtons[bit].top - shift, kDesignedHeight,
          kDesignedWidth};
}
