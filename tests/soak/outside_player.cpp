// Plays the real program from outside, as nothing but the X server sees it:
// clicks on the designed places of the ten buttons, a resize, a click on the
// new-game button where it has floated to, and the close request. Each click
// waits for the program's beep, so that the program handles and draws every one
// before the next. It is the load for a memory checker run over the program.
// Usage: outside_player CLICKS
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <vector>

#include "x11/PlayedToAWin.h"

int main(int argc, char** argv) {
  const long clicks = argc == 2 ? std::atol(argv[1]) : 200;
  try {
    x11test::XSession x;
    x11test::WindowId window = 0;
    if (!x.WaitUntil([&] { return (window = x.look.FindTopLevel(TheStoredForm().caption)) != 0; },
                     kStartPatience)) {
      std::fprintf(stderr, "the game's window never showed\n");
      return EXIT_FAILURE;
    }
    // A turn keeps a tile's centre where it was.
    const std::vector<x11test::Point> centres = x11test::ButtonCentres();
    const vcl::Bounds inside = x.look.Geometry(window);
    x.Watch();
    auto click = [&](int clientX, int clientY) {
      x.user.ClickOnScreen(inside.left + clientX, inside.top + clientY);
      if (x.WaitForBell(kStartPatience)) return true;
      std::fprintf(stderr, "no beep after the click at (%d, %d)\n", clientX, clientY);
      return false;
    };
    std::mt19937 random(1);
    for (long i = 0; i < clicks; ++i) {
      const auto pick = std::uniform_int_distribution<std::size_t>(0, centres.size() - 1)(random);
      if (!click(centres[pick].x, centres[pick].y)) return EXIT_FAILURE;
    }
    // The new-game button's centre keeps its fraction of the client, whose
    // designed size is the form's less the frame the design was drawn against.
    const vcl::Bounds& form = TheStoredForm().bounds;
    const vcl::FrameExtents& frame = vcl::kClassicFrame;
    const auto floated = [](int centre, int client, int designed) {
      return static_cast<int>(std::lround(static_cast<double>(centre) * client / designed));
    };
    const int width = 700, height = 500;
    x.wm.Resize(window, width, height);
    if (!click(floated(centres.back().x, width, form.width - frame.left - frame.right),
               floated(centres.back().y, height, form.height - frame.top - frame.bottom)))
      return EXIT_FAILURE;
    x.wm.Close(window);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return EXIT_FAILURE;
  }
}
