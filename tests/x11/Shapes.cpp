/*
 * Finds the separately drawn patches in a captured picture by flood fill and reports the outermost
 * ones as distinct rectangles. A patch starts at an unseen pixel that differs from the background,
 * grows over its four direct neighbours and is then reduced to its bounding box. Boxes lying
 * within another are dropped, so a detached mark inside an outline does not count by itself.
 */
#include "x11/Shapes.h"

#include <algorithm>

namespace x11test {
namespace {

// Equal boxes are not inside each other; otherwise two patches with the same box would each rule
// the other out and both would vanish.
bool Inside(const vcl::Bounds& inner, const vcl::Bounds& outer) {
  return inner != outer && inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

}  // namespace

std::vector<vcl::Bounds> ShapesOn(const Image& image) {
  if (image.pixels.empty()) return {};
  // The top-left pixel sets the background, so that corner has to be bare.
  const std::uint32_t background = image.At(0, 0);
  std::vector<bool> seen(image.pixels.size(), false);
  std::vector<vcl::Bounds> patches;
  std::vector<int> stack;
  for (int start = 0; start < static_cast<int>(image.pixels.size()); ++start) {
    if (seen[start] || image.pixels[start] == background) continue;
    int left = image.width, top = image.height, right = -1, bottom = -1;
    // Marked when pushed rather than when popped, so no pixel enters the stack twice.
    seen[start] = true;
    stack.push_back(start);
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      const int x = at % image.width, y = at / image.width;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
      const int neighbours[][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& [nx, ny] : neighbours) {
        if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
        const int next = ny * image.width + nx;
        if (seen[next] || image.pixels[next] == background) continue;
        seen[next] = true;
        stack.push_back(next);
      }
    }
    // Right and bottom are inclusive: columns 3 to 5 give 5 - 3 + 1 = 3.
    patches.push_back({left, top, right - left + 1, bottom - top + 1});
  }
  std::vector<vcl::Bounds> shapes;
  for (const vcl::Bounds& patch : patches)
    if (std::none_of(patches.begin(), patches.end(),
                     [&](const vcl::Bounds& other) { return Inside(patch, other); }))
      shapes.push_back(patch);
  std::sort(shapes.begin(), shapes.end(), vcl::Before);
  // std::unique drops only adjacent equals, so it depends on the sort.
  shapes.erase(std::unique(shapes.begin(), shapes.end()), shapes.end());
  return shapes;
}

}  // namespace x11test
