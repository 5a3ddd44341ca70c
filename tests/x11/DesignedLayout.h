#pragma once
#include <algorithm>
#include <vector>

#include "support/StoredDesign.h"
#include "x11/XSession.h"

namespace x11test {

// The buttons' client places as designed at 96 dpi, scaled to `dpi` the way the
// layer rounds. Sorted.
inline std::vector<vcl::Bounds> DesignedButtons(int dpi = 96) {
  const auto scaled = [dpi](int length) { return (length * dpi * 2 / 96 + 1) / 2; };
  std::vector<vcl::Bounds> buttons;
  for (const StoredButton& button : TheStoredForm().buttons) {
    const vcl::Bounds& b = button.bounds;
    buttons.push_back({scaled(b.left), scaled(b.top), scaled(b.width), scaled(b.height)});
  }
  std::sort(buttons.begin(), buttons.end(), vcl::Before);
  return buttons;
}

}  // namespace x11test
