#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "x11/XSession.h"

namespace x11test {

// The game as a person starts it: its own process, its window found the way a
// window manager finds it, as the first top-level window mapped after the start.
class LaunchedGame : public ::testing::Test {
 protected:
  // For tests that set the screen up before the game starts.
  virtual void BeforeStart() {}

  void SetUp() override {
    x.Watch();
    BeforeStart();
    game = std::make_unique<ChildProcess>(std::vector<std::string>{ZUMBEL_BINARY});
    ASSERT_TRUE(x.WaitUntil([&] { return x.MappedSince(0).has_value(); }, kStartPatience))
        << "no window was mapped within " << kStartPatience.count() / 1000
        << " s of the start; stderr: " << game->Errors();
    window = *x.MappedSince(0);
  }

  XSession x;
  std::unique_ptr<ChildProcess> game;
  WindowId window = 0;
};

}  // namespace x11test
