#pragma once
#include <array>
#include <map>
#include <optional>
#include <utility>

namespace x11test {

// A set of tiles whose masks add up (exclusive or) to `goal`, as a mask of tiles;
// nullopt when no set of presses can reach it. Shared by every player from outside.
inline std::optional<int> Solve(const std::array<int, 9>& masks, int goal) {
  // Each row: a combination of masks (as a set of tiles) and what it adds up to.
  std::map<int, std::pair<int, int>> pivots;  // highest bit -> {sum, tiles}
  for (int tile = 0; tile < 9; ++tile) {
    int sum = masks[static_cast<std::size_t>(tile)], tiles = 1 << tile;
    while (sum != 0) {
      const int high = 31 - __builtin_clz(static_cast<unsigned>(sum));
      auto pivot = pivots.find(high);
      if (pivot == pivots.end()) {
        pivots[high] = {sum, tiles};
        break;
      }
      sum ^= pivot->second.first;
      tiles ^= pivot->second.second;
    }
  }
  int tiles = 0;
  while (goal != 0) {
    const int high = 31 - __builtin_clz(static_cast<unsigned>(goal));
    auto pivot = pivots.find(high);
    if (pivot == pivots.end()) return std::nullopt;
    goal ^= pivot->second.first;
    tiles ^= pivot->second.second;
  }
  return tiles;
}

}  // namespace x11test
