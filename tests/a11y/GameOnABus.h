#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "a11y/SessionBus.h"
#include "a11y/TempDir.h"
#include "support/ChildProcess.h"
#include "x11/XSession.h"

namespace a11ytest {

using x11test::WindowId;

// The built game in its own process, on the shared screen, with a session of the
// test's own around it; its window found as the first mapped after the start.
class GameOnABus : public ::testing::Test {
 protected:
  // Starts the game with `environment`, and waits for its first frame.
  void StartGame(const Environment& environment);
  // The game's screen shows the designed buttons, or the time ran out.
  bool FirstFrameShown();
  // Closes the window as a window manager's close button does, and checks that
  // the game ended well and wrote nothing on stderr.
  void ExpectQuietEnd();

  x11test::XSession x;
  TempDir home;
  std::unique_ptr<ChildProcess> game;
  WindowId window = 0;
};

}  // namespace a11ytest
