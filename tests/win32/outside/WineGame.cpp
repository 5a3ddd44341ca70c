#include "WineGame.h"

#include <array>
#include <bit>

#include "x11/Shapes.h"

namespace wineplay {
namespace {

struct Point {
  int x, y;
};

// The buttons' centres in client coordinates, in mask-bit order, then BtUj.
constexpr std::array<Point, 10> kCentres = {{{77, 52}, {253, 52}, {77, 140}, {253, 140},
                                             {165, 52}, {165, 140}, {77, 228}, {165, 228},
                                             {253, 228}, {349, 140}}};
constexpr int kAllUpright = 511;

// What the screen shows of the window's client area. Read off the root window:
// Wine's own windows read back black.
Image ClientOnScreen(XSession& x, WindowId window) {
  const Rect outer = x.Geometry(window);
  const Image screen = x.Capture(x.Root());
  Image client;
  client.width = outer.width - 2 * kClientLeft;
  client.height = outer.height - kClientTop - kClientLeft;
  const int left = outer.x + kClientLeft, top = outer.y + kClientTop;
  if (client.width <= 0 || client.height <= 0 || left < 0 || top < 0 ||
      left + client.width > screen.width || top + client.height > screen.height)
    return {};
  for (int y = 0; y < client.height; ++y)
    for (int x = 0; x < client.width; ++x) client.pixels.push_back(screen.At(left + x, top + y));
  return client;
}

// The tiles to press, as a mask, whose masks add up (exclusive or) to `goal`.
std::optional<int> Solve(const std::array<int, 9>& masks, int goal) {
  std::array<std::pair<int, int>, 9> rows{};  // by highest bit: {sum of masks, tiles}
  std::array<bool, 9> used{};
  for (int tile = 0; tile < 9; ++tile) {
    int sum = masks[static_cast<std::size_t>(tile)], tiles = 1 << tile;
    while (sum != 0) {
      const auto high = static_cast<std::size_t>(std::bit_width(static_cast<unsigned>(sum)) - 1);
      if (!used[high]) {
        used[high] = true;
        rows[high] = {sum, tiles};
        break;
      }
      sum ^= rows[high].first;
      tiles ^= rows[high].second;
    }
  }
  int tiles = 0;
  while (goal != 0) {
    const auto high = static_cast<std::size_t>(std::bit_width(static_cast<unsigned>(goal)) - 1);
    if (!used[high]) return std::nullopt;
    goal ^= rows[high].first;
    tiles ^= rows[high].second;
  }
  return tiles;
}

// Presses and waits for the press's beep and for the screen to show a state that
// `accept` takes, or for a box to come up; nullopt when a box came up or nothing settled.
template <class Accept>
std::optional<int> PressAndSee(XSession& x, WindowId window, Hands& hands, int button,
                               Accept accept, bool& boxCameUp) {
  const std::size_t since = x.Log().size();
  hands.Press(button);
  std::optional<int> after;
  const bool settled = x.WaitUntil([&] {
    if (x.MappedSince(since)) return boxCameUp = true;
    if (x.Count(Happening::Bell, since) == 0) return false;
    after = UprightOnScreen(x, window);
    return after.has_value() && accept(*after) && *after != kAllUpright;
  });
  return settled && !boxCameUp ? after : std::nullopt;
}

}  // namespace

std::optional<int> UprightOnScreen(XSession& x, WindowId window) {
  const std::vector<Rect> shapes = ShapesOn(ClientOnScreen(x, window));
  if (shapes.size() != 10) return std::nullopt;
  int upright = 0;
  for (int bit = 0; bit < 9; ++bit) {
    const Point centre = kCentres[static_cast<std::size_t>(bit)];
    bool found = false;
    for (const Rect& shape : shapes) {
      if (shape.CentreX() != centre.x || shape.CentreY() != centre.y) continue;
      found = true;
      if (shape.height > shape.width) upright |= 1 << bit;
    }
    if (!found) return std::nullopt;
  }
  return upright;
}

void Mouse::Press(int button) {
  const Point at = kCentres[static_cast<std::size_t>(button)];
  x_.Click(window_, at.x + kClientLeft, at.y + kClientTop);
}

void Keyboard::Press(int button) {
  for (; focus_ != button; focus_ = (focus_ + 1) % 10) x_.Press(Key::Tab);
  x_.Press(Key::Space);
}

std::optional<WindowId> PlayToAWin(XSession& x, WindowId window, Hands& hands) {
  // A deal can be won about two times in five; thirty failing would be a broken game.
  for (int deal = 0; deal < 30; ++deal) {
    std::optional<int> state;
    x.WaitUntil([&] { return (state = UprightOnScreen(x, window)).has_value(); });
    if (!state) return std::nullopt;
    const std::size_t since = x.Log().size();
    bool boxCameUp = false;
    std::array<int, 9> masks{};
    const auto changed = [&](int after) { return after != *state; };
    for (int tile = 0; tile < 9 && !boxCameUp; ++tile) {
      const std::optional<int> after = PressAndSee(x, window, hands, tile, changed, boxCameUp);
      if (!after && !boxCameUp) return std::nullopt;
      if (after) masks[static_cast<std::size_t>(tile)] = *after ^ *state, state = after;
    }
    const std::optional<int> plan = boxCameUp ? std::nullopt : Solve(masks, *state ^ kAllUpright);
    for (int tile = 0; plan && tile < 9 && !boxCameUp; ++tile) {
      if (!(*plan & (1 << tile))) continue;
      const std::optional<int> after = PressAndSee(x, window, hands, tile, changed, boxCameUp);
      if (!after && !boxCameUp) return std::nullopt;
      if (after) state = after;
    }
    if (boxCameUp) return x.MappedSince(since);
    if (!PressAndSee(x, window, hands, 9, [](int after) { return after == 0; }, boxCameUp))
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace wineplay
