#include "x11/PlayedToAWin.h"

#include <array>

#include "x11/MaskSolver.h"
#include "x11/Shapes.h"

namespace x11test {
namespace {

constexpr int kNewGame = 9;
constexpr int kAllUpright = 511;

// Presses `button` and waits for the press's beep and then for the screen to show
// what `shown` accepts, or for a box to come up. Returns the tiles that stand, or
// nullopt when a box came up or the screen never settled.
template <class Accept>
std::optional<int> PressAndSee(XSession& x, const Seat& seat, int button, Accept shown,
                               bool& boxCameUp) {
  const std::size_t since = x.Log().size();
  seat.press(button);
  std::optional<int> after;
  const bool settled = x.WaitUntil([&] {
    if (x.MappedSince(since)) return boxCameUp = true;
    if (x.Count(Happening::Bell, since) == 0) return false;
    after = seat.upright();
    // All nine standing must bring the box, which may be mapped after the redraw.
    return after.has_value() && shown(*after) && *after != kAllUpright;
  });
  return settled && !boxCameUp ? after : std::nullopt;
}

// A tile's press always turns something, and the screen shows it all at once.
std::optional<int> PressTile(XSession& x, const Seat& seat, int tile, int before,
                             bool& boxCameUp) {
  return PressAndSee(x, seat, tile, [before](int after) { return after != before; }, boxCameUp);
}

}  // namespace

std::optional<int> UprightIn(const Image& client) {
  const std::vector<vcl::Bounds> shapes = ShapesOn(client);
  if (shapes.size() != 10) return std::nullopt;
  int upright = 0;
  for (int bit = 0; bit < 9; ++bit) {
    const Point centre = kButtonCentres[static_cast<std::size_t>(bit)];
    bool found = false;
    for (const vcl::Bounds& shape : shapes) {
      if (CentreX(shape) != centre.x || CentreY(shape) != centre.y) continue;
      found = true;
      if (shape.height > shape.width) upright |= 1 << bit;
    }
    if (!found) return std::nullopt;
  }
  return upright;
}

std::optional<int> UprightOnScreen(XSession& x, WindowId window) {
  return UprightIn(x.look.Capture(window));
}

std::optional<WindowId> PlayToAWin(XSession& x, const Seat& seat) {
  // Each deal can be won with odds of about two in five; thirty deals all failing
  // would be a game whose deals or turns are broken.
  for (int deal = 0; deal < 30; ++deal) {
    std::optional<int> state;
    x.WaitUntil([&] { return (state = seat.upright()).has_value(); });
    if (!state) return std::nullopt;
    const std::size_t since = x.Log().size();
    bool boxCameUp = false;
    std::array<int, 9> masks{};
    for (int tile = 0; tile < 9 && !boxCameUp; ++tile) {
      const std::optional<int> after = PressTile(x, seat, tile, *state, boxCameUp);
      if (!after && !boxCameUp) return std::nullopt;
      if (after) {
        masks[static_cast<std::size_t>(tile)] = *after ^ *state;
        state = after;
      }
    }
    const std::optional<int> plan = boxCameUp ? std::nullopt : Solve(masks, *state ^ kAllUpright);
    for (int tile = 0; plan && tile < 9 && !boxCameUp; ++tile) {
      if (!(*plan & (1 << tile))) continue;
      const std::optional<int> after = PressTile(x, seat, tile, *state, boxCameUp);
      if (!after && !boxCameUp) return std::nullopt;
      if (after) state = after;
    }
    if (boxCameUp) return x.MappedSince(since);
    if (!PressAndSee(x, seat, kNewGame, [](int after) { return after == 0; }, boxCameUp))
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<WindowId> PlayToAWin(XSession& x, WindowId window) {
  return PlayToAWin(x, {[&x, window] { return UprightOnScreen(x, window); },
                        [&x, window](int button) {
                          const Point at = kButtonCentres[static_cast<std::size_t>(button)];
                          x.user.Click(window, at.x, at.y);
                        }});
}

}  // namespace x11test
