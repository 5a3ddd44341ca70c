#include "ui/TileDescription.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <set>

#include "ui/MainForm.h"

using namespace vcl;

namespace {

// 1 for the first of the distinct values, 2 for the next...
int Rank(const std::set<std::int32_t>& values, std::int32_t value) {
  return static_cast<int>(std::distance(values.begin(), values.find(value))) + 1;
}

}  // namespace

std::string DescribeTile(const TForm& form, const TControl& control) {
  const auto& window = static_cast<const TForm1&>(form);
  const std::array<TButton*, 9> tiles = window.Tiles();
  if (std::find(tiles.begin(), tiles.end(), &control) == tiles.end()) return {};

  // Rows and columns by the designed places, which turns and resizes leave alone.
  std::set<std::int32_t> rows, columns;
  for (const TControl* tile : tiles) {
    if (tile == nullptr) continue;
    rows.insert(tile->DesignedBounds().top);
    columns.insert(tile->DesignedBounds().left);
  }
  const Bounds place = control.DesignedBounds();
  const bool upright = control.Height > control.Width;
  return std::string(upright ? "álló" : "fekvő") + ", " + std::to_string(Rank(rows, place.top)) +
         ". sor, " + std::to_string(Rank(columns, place.left)) + ". oszlop";
}
