#pragma once
// The session as an onlooker: what the server says of a window, its properties,
// its place and its pixels, without acting on it. No X header leaks from here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/Bounds.h"

struct _XDisplay;

namespace x11test {

using WindowId = unsigned long;

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct SizeHints {
  std::optional<std::pair<int, int>> min, max;
};

class XOnlooker {
 public:
  explicit XOnlooker(_XDisplay* display) : display_(display) {}

  // A text property decoded by its type (STRING is Latin-1), as UTF-8.
  std::optional<std::string> Text(WindowId window, const char* property) const;
  std::vector<long> Cardinals(WindowId window, const char* property) const;
  std::optional<std::pair<std::string, std::string>> Class(WindowId window) const;
  std::vector<std::string> AtomNames(WindowId window, const char* property) const;
  std::optional<WindowId> TransientFor(WindowId window) const;
  SizeHints NormalHints(WindowId window) const;
  vcl::Bounds Geometry(WindowId window) const;  // the inside, in root coordinates
  Image Capture(WindowId window) const;
  // A viewable top-level window with this title (_NET_WM_NAME, else WM_NAME), or 0;
  // looked for among the root's children and a window manager's frames' children.
  WindowId FindTopLevel(const std::string& title) const;
  bool Viewable(WindowId window) const;
  // A window manager has announced itself (_NET_SUPPORTING_WM_CHECK) and frames
  // a window mapped now: one that announced itself may not be taking windows yet.
  bool WindowManagerReady() const;
  // The frame the window manager put round the window: left, right, top, bottom.
  std::optional<std::array<long, 4>> FrameExtents(WindowId window) const;
  bool Reparented(WindowId window) const;  // its parent is no longer the root
  // The X resource database of the screen, which clients read as they connect;
  // nullopt when there is none.
  std::optional<std::string> Resources() const;

 private:
  _XDisplay* display_;
};

}  // namespace x11test
