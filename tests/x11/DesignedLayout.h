#pragma once
#include <algorithm>
#include <vector>

#include "x11/XSession.h"

namespace x11test {

// The buttons' client places at 96 dpi, scaled to `dpi` the way the layer rounds:
// the 75 x 25 tiles at 40, 128, 216 both ways, and the new-game button. Sorted.
inline std::vector<vcl::Bounds> DesignedButtons(int dpi = 96) {
  const auto scaled = [dpi](int length) { return (length * dpi * 2 / 96 + 1) / 2; };
  std::vector<vcl::Bounds> buttons;
  for (int left : {40, 128, 216})
    for (int top : {40, 128, 216})
      buttons.push_back({scaled(left), scaled(top), scaled(75), scaled(25)});
  buttons.push_back({scaled(312), scaled(128), scaled(75), scaled(25)});
  std::sort(buttons.begin(), buttons.end(), vcl::Before);
  return buttons;
}

}  // namespace x11test
