/*
 * Reads a window's pixels back from the X server and words how they differ from a list of ten
 * button bounds. ShownDifferences opens its own connection and has WaitFor repeat the comparison,
 * with the desktop's messages processed along the way, until nothing differs or the limit is over.
 * Differences compares the sizes first, because its pixel loops rely on the image being as large
 * as the client area, then picks a background colour and walks two rings of points per button. An
 * empty vector means agreement; a window that cannot be read is reported as text in the same
 * vector.
 */
#include "soak/ShownGeometry.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <memory>
#include <optional>

#include "vcl/Desktop.h"

namespace soak {
namespace {

// The last button in tab order lies on top, as the toolkit draws them.
std::optional<std::size_t> TopmostAt(const std::array<vcl::Bounds, 10>& bounds, int x, int y) {
  // The loop runs on after a hit, so a later button replaces an earlier one: with indexes 2 and 5
  // both over the point, the result is 5.
  std::optional<std::size_t> top;
  for (std::size_t i = 0; i < bounds.size(); ++i)
    if (vcl::Contains(bounds[i], x, y)) top = i;
  return top;
}

std::string Name(std::size_t i) { return i == 9 ? "BtUj" : "Button" + std::to_string(i + 1); }

// Appended piece by piece: GCC 12 sees an overlap that is not there (-Wrestrict)
// in "(" + std::to_string(x) when it optimises for speed.
std::string At(int x, int y) {
  std::string at = "(";
  at += std::to_string(x);
  at += ", ";
  at += std::to_string(y);
  at += ")";
  return at;
}

std::vector<std::string> Differences(Display* display, x11test::WindowId window,
                                     const std::array<vcl::Bounds, 10>& bounds, int clientWidth,
                                     int clientHeight) {
  Window root;
  int x, y;
  unsigned width, height, border, depth;
  if (!XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth))
    return {"the server knows no such window"};
  if (static_cast<int>(width) != clientWidth || static_cast<int>(height) != clientHeight)
    return {"the window's inside is " + std::to_string(width) + "x" + std::to_string(height) +
            " on the server, " + std::to_string(clientWidth) + "x" +
            std::to_string(clientHeight) + " in the form"};
  // XDestroyImage is a macro, so a lambda has to stand in as the deleter. unique_ptr does not call
  // it for null, which lets a failed XGetImage reach the check below.
  const auto destroy = [](XImage* image) { XDestroyImage(image); };
  const std::unique_ptr<XImage, decltype(destroy)> image(
      XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap), destroy);
  if (!image) return {"the window's pixels could not be read"};
  // The window's background: the first pixel that no button covers.
  std::optional<unsigned long> background;
  for (int py = 0; py < clientHeight && !background; ++py)
    for (int px = 0; px < clientWidth && !background; ++px)
      if (!TopmostAt(bounds, px, py)) background = XGetPixel(image.get(), px, py);
  // Buttons that cover the whole inside leave no colour to compare with, and this counts as no
  // difference.
  if (!background) return {};
  auto inside = [&](int px, int py) {
    return px >= 0 && py >= 0 && px < clientWidth && py < clientHeight;
  };
  std::vector<std::string> differences;
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    const vcl::Bounds& r = bounds[i];
    // Each point of the button's edge (d = 0) and of the ring just outside (d = 1).
    for (int d = 0; d <= 1; ++d) {
      // A button with left 10 and width 3 spans columns 10 to 12 for d = 0 and 9 to 13 for d = 1.
      const int left = r.left - d, top = r.top - d, right = r.left + r.width - 1 + d,
                bottom = r.top + r.height - 1 + d;
      std::vector<std::pair<int, int>> ring;
      for (int px = left; px <= right; ++px) ring.insert(ring.end(), {{px, top}, {px, bottom}});
      // The corners are in the ring already, so the sides leave out the top and bottom rows.
      for (int py = top + 1; py < bottom; ++py) ring.insert(ring.end(), {{left, py}, {right, py}});
      int wrong = 0;
      std::pair<int, int> first;
      for (const auto& [px, py] : ring) {
        if (!inside(px, py)) continue;
        const std::optional<std::size_t> top = TopmostAt(bounds, px, py);
        // An edge point counts where this button is the topmost one, an outside point where no
        // button lies at all; other points say nothing about this button.
        const bool edge = d == 0 && top == i;
        const bool outside = d == 1 && !top;
        if (!edge && !outside) continue;
        const bool shownAsBackground = XGetPixel(image.get(), px, py) == *background;
        // An edge point is wrong if it shows the background, an outside point if it does not; both
        // mean that the two flags are equal. The count is still 0 at the first wrong point, which
        // is the one kept.
        if (shownAsBackground == edge && wrong++ == 0) first = {px, py};
      }
      if (wrong > 0)
        differences.push_back(Name(i) + ", laid out " + std::to_string(r.width) + "x" +
                              std::to_string(r.height) + " at " + At(r.left, r.top) + ": " +
                              std::to_string(wrong) + " points of " +
                              (d == 0 ? "its edge show the background"
                                      : "the ring around it show something else") +
                              ", the first at " + At(first.first, first.second));
    }
  }
  return differences;
}

}  // namespace

std::vector<std::string> ShownDifferences(x11test::WindowId window,
                                          const std::array<vcl::Bounds, 10>& bounds,
                                          int clientWidth, int clientHeight,
                                          std::chrono::milliseconds limit) {
  const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  if (!display) return {"no connection to the X server to read the window with"};
  std::vector<std::string> differences;
  WaitFor(
      [&] {
        // What the game has drawn so far goes out before the window is read.
        vcl::CurrentDesktop().ProcessMessages(0ms);
        // Overwritten by each check, so the caller gets the result of the last one and not a sum
        // over the tries.
        differences = Differences(display.get(), window, bounds, clientWidth, clientHeight);
        return differences.empty();
      },
      limit,
      [](std::chrono::milliseconds left) {
        vcl::CurrentDesktop().ProcessMessages(std::min<std::chrono::milliseconds>(left, 5ms));
      });
  return differences;
}

}  // namespace soak
