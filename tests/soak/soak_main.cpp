// Plays the real window through the X server and checks the game's rules after
// every event.
//   soak_driver [--events N] [--seed S]  random clicks, keys and resizes, now and
//                                        then a played-out win; then closes
//   soak_driver --session                200 clicks, a win, a resize, and close
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <random>
#include <string>

#include "soak/Driver.h"

namespace {

// Draws actions until the driver's tally reaches `events`, and stops at the first one that fails.
// Out of 1000 rolls, 500 click a button, 120 click anywhere inside, 100 press Tab, 50 Shift+Tab,
// 90 Space, 90 Return, 45 resize and 5 play to a win.
bool RandomPlay(soak::Driver& driver, long events, std::mt19937& random) {
  // Gives 0 to n - 1, so n must be at least 1.
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  // The constraints hold for the outer size, while Resize below is given inside sizes, so the
  // frame is taken off: a minimum of 400 with a form 410 wide and 400 inside gives 390.
  const int minWidth = Form1->Constraints.MinWidth - (Form1->Width - Form1->ClientWidth());
  const int minHeight = Form1->Constraints.MinHeight - (Form1->Height - Form1->ClientHeight());
  while (driver.Counts().events < events) {
    const int roll = below(1000);
    const soak::GameState& now = driver.Now();
    bool ok = true;
    if (roll < 500) {
      const std::size_t button = static_cast<std::size_t>(below(10));
      ok = driver.ClickButton(button, below(now.bounds[button].width),
                              below(now.bounds[button].height));
    } else if (roll < 620) {
      ok = driver.ClickAt(below(now.clientWidth), below(now.clientHeight));
    } else if (roll < 720) {
      ok = driver.Press(x11test::Key::Tab);
    } else if (roll < 770) {
      ok = driver.Press(x11test::Key::Tab, true);
    } else if (roll < 860) {
      ok = driver.Press(x11test::Key::Space);
    } else if (roll < 950) {
      ok = driver.Press(x11test::Key::Return);
    } else if (roll < 995) {
      // Never past the screen's edge, where a click would miss the window.
      const vcl::Bounds client = driver.Client();
      // With the client area at 100 on a screen 1280 wide the limit is 1179, which ends one column
      // short of the edge.
      const int maxWidth = driver.X().ScreenWidth() - client.left - 1;
      const int maxHeight = driver.X().ScreenHeight() - client.top - 1;
      // The + 1 lets the largest size be drawn too: 300 to 302 needs below(3). The screen must
      // have room for the minimum size, or below gets no valid range.
      ok = driver.Resize(minWidth + below(maxWidth - minWidth + 1),
                         minHeight + below(maxHeight - minHeight + 1));
    } else {
      ok = driver.PlayToWin();
    }
    if (!ok) return false;
  }
  return true;
}

bool Session(soak::Driver& driver, std::mt19937& random) {
  for (int i = 0; i < 200; ++i) {
    if (!driver.ClickOwn(std::uniform_int_distribution<std::size_t>(0, 9)(random))) return false;
  }
  // The win is played first, at the size the clicks used; the resize follows only if it succeeded.
  return driver.PlayToWin() && driver.Resize(700, 500);
}

}  // namespace

int main(int argc, char** argv) {
  long events = 3000;
  // The clock gives a different seed per run; the summary prints it, so that --seed can start the
  // same random sequence again.
  auto seed = static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
  bool session = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--session") == 0) {
      session = true;
    } else if (std::strcmp(argv[i], "--events") == 0 && i + 1 < argc) {
      // An option without its value at the end of the line falls through to the usage text and
      // exit code 2, which differs from a failed run.
      events = std::atol(argv[++i]);
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      std::fprintf(stderr, "usage: %s [--events N] [--seed S] | --session\n", argv[0]);
      return 2;
    }
  }
  try {
    const auto start = std::chrono::steady_clock::now();
    std::mt19937 random(seed);
    soak::Driver driver;
    // The window is asked to close only after play that went well; the tally and the failures are
    // printed either way.
    const bool ok = (session ? Session(driver, random) : RandomPlay(driver, events, random)) &&
                    driver.Close();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const soak::Tally& t = driver.Counts();
    std::printf(
        "%ld events (%ld clicks taken, %ld keys, %ld resizes), %ld deals, %ld wins in %.1f s; "
        "seed %u\n",
        t.events, t.clicks, t.keys, t.resizes, t.deals, t.wins, seconds, seed);
    for (const std::string& failure : driver.Failures())
      std::fprintf(stderr, "%s\n", failure.c_str());
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return EXIT_FAILURE;
  }
}
