#include "WineGame.h"

#include "x11/PlayedToAWin.h"

namespace wineplay {
namespace {

bool OnScreen(const Image& screen, const vcl::Bounds& outer) {
  return outer.width > 2 * kBorder && outer.height > 2 * kBorder && outer.left >= 0 &&
         outer.top >= 0 && outer.left + outer.width <= screen.width &&
         outer.top + outer.height <= screen.height;
}

// The client area's top, in the window: under the title bar, measured down the
// window's middle, clear of the caption's text and its buttons, and the one row
// below it that belongs to the caption too.
int ClientTop(const Image& screen, const vcl::Bounds& outer) {
  const int x = outer.left + outer.width / 2, bottom = outer.top + outer.height - kBorder;
  const std::uint32_t caption = screen.At(x, outer.top + kBorder);
  int y = outer.top + kBorder;
  while (y < bottom && screen.At(x, y) == caption) ++y;
  return y + 1 - outer.top;
}

// What the screen shows of the window's client area. Read off the root window:
// Wine's own windows read back black.
Image ClientOnScreen(XSession& x, WindowId window) {
  const vcl::Bounds outer = x.look.Geometry(window);
  const Image screen = x.look.Capture(x.Root());
  if (!OnScreen(screen, outer)) return {};
  const int clientTop = ClientTop(screen, outer);
  Image client;
  client.width = outer.width - 2 * kBorder;
  client.height = outer.height - clientTop - kBorder;
  const int left = outer.left + kBorder, top = outer.top + clientTop;
  if (client.height <= 0) return {};
  for (int y = 0; y < client.height; ++y)
    for (int x = 0; x < client.width; ++x) client.pixels.push_back(screen.At(left + x, top + y));
  return client;
}

}  // namespace

std::optional<int> UprightOnScreen(XSession& x, WindowId window) {
  return UprightIn(ClientOnScreen(x, window));
}

void Mouse::Press(int button) {
  if (!clientTop_) {
    const Image screen = x_.look.Capture(x_.Root());
    const vcl::Bounds outer = x_.look.Geometry(window_);
    // Off the screen there is nothing to click; the player's wait for a turn says so.
    if (!OnScreen(screen, outer)) return;
    clientTop_ = ClientTop(screen, outer);
  }
  const Point at = kButtonCentres[static_cast<std::size_t>(button)];
  x_.user.Click(window_, at.x + kBorder, at.y + *clientTop_);
}

void Keyboard::Press(int button) {
  for (; focus_ != button; focus_ = (focus_ + 1) % 10) x_.user.Press(Key::Tab);
  x_.user.Press(Key::Space);
}

std::optional<WindowId> PlayToAWin(XSession& x, WindowId window, Hands& hands) {
  return x11test::PlayToAWin(x, {[&x, window] { return wineplay::UprightOnScreen(x, window); },
                                 [&hands](int button) { hands.Press(button); }});
}

}  // namespace wineplay
