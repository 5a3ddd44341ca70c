#include "WineGame.h"

#include "x11/PlayedToAWin.h"

namespace wineplay {
namespace {

// What the screen shows of the window's client area. Read off the root window:
// Wine's own windows read back black.
Image ClientOnScreen(XSession& x, WindowId window) {
  const vcl::Bounds outer = x.Geometry(window);
  const Image screen = x.Capture(x.Root());
  Image client;
  client.width = outer.width - 2 * kClientLeft;
  client.height = outer.height - kClientTop - kClientLeft;
  const int left = outer.left + kClientLeft, top = outer.top + kClientTop;
  if (client.width <= 0 || client.height <= 0 || left < 0 || top < 0 ||
      left + client.width > screen.width || top + client.height > screen.height)
    return {};
  for (int y = 0; y < client.height; ++y)
    for (int x = 0; x < client.width; ++x) client.pixels.push_back(screen.At(left + x, top + y));
  return client;
}

}  // namespace

std::optional<int> UprightOnScreen(XSession& x, WindowId window) {
  return UprightIn(ClientOnScreen(x, window));
}

void Mouse::Press(int button) {
  const Point at = kButtonCentres[static_cast<std::size_t>(button)];
  x_.Click(window_, at.x + kClientLeft, at.y + kClientTop);
}

void Keyboard::Press(int button) {
  for (; focus_ != button; focus_ = (focus_ + 1) % 10) x_.Press(Key::Tab);
  x_.Press(Key::Space);
}

std::optional<WindowId> PlayToAWin(XSession& x, WindowId window, Hands& hands) {
  return x11test::PlayToAWin(x, {[&x, window] { return wineplay::UprightOnScreen(x, window); },
                                 [&hands](int button) { hands.Press(button); }});
}

}  // namespace wineplay
