// Plays the real program from outside, as nothing but the X server sees it:
// clicks on the designed places of the ten buttons, a resize, a click on the
// new-game button where it has floated to, and the close request. Each click
// waits for the program's beep, so that the program handles and draws every one
// before the next. It is the load for a memory checker run over the program.
// Usage: outside_player CLICKS
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>

#include "x11/XSession.h"

int main(int argc, char** argv) {
  const long clicks = argc == 2 ? std::atol(argv[1]) : 200;
  try {
    x11test::XSession x;
    x11test::WindowId window = 0;
    if (!x.WaitUntil([&] { return (window = x.look.FindTopLevel("Zumbel játék")) != 0; },
                     kStartPatience)) {
      std::fprintf(stderr, "the game's window never showed\n");
      return EXIT_FAILURE;
    }
    // The buttons' centres as designed; a turn keeps a tile's centre where it was.
    const int centres[10][2] = {{77, 52},  {253, 52},  {77, 140},  {253, 140}, {165, 52},
                                {165, 140}, {77, 228}, {165, 228}, {253, 228}, {349, 140}};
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
      const auto* centre = centres[std::uniform_int_distribution<int>(0, 9)(random)];
      if (!click(centre[0], centre[1])) return EXIT_FAILURE;
    }
    // 700 x 500 floats the new-game button's centre from (349, 140) to (600, 243).
    x.wm.Resize(window, 700, 500);
    if (!click(600, 243)) return EXIT_FAILURE;
    x.wm.Close(window);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return EXIT_FAILURE;
  }
}
