#include "a11y/GameOnABus.h"

#include <sys/wait.h>

#include "x11/DesignedLayout.h"
#include "x11/Shapes.h"

namespace a11ytest {

void GameOnABus::StartGame(const Environment& environment) {
  x.Watch();
  // Left on the shared root window by an accessibility launcher that could see the
  // screen, it would take the game past its session bus to a bus of another test.
  x.wm.RemoveProperty(x.Root(), "AT_SPI_BUS");
  game = std::make_unique<ChildProcess>(std::vector<std::string>{ZUMBEL_BINARY}, environment);
  ASSERT_TRUE(x.WaitUntil([&] { return x.MappedSince(0).has_value(); }, kStartPatience))
      << "no window was mapped within " << kStartPatience.count() / 1000
      << " s; stderr: " << game->Errors();
  window = *x.MappedSince(0);
  ASSERT_TRUE(FirstFrameShown()) << "the first frame never showed the designed buttons";
}

bool GameOnABus::FirstFrameShown() {
  return x.WaitUntil(
      [&] { return x11test::ShapesOn(x.look.Capture(window)) == x11test::DesignedButtons(); });
}

void GameOnABus::ExpectQuietEnd() {
  x.wm.Close(window);
  const std::optional<int> status = game->WaitForExit(kPatience);
  ASSERT_TRUE(status.has_value()) << game->Ending() << ", its window closed";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
  EXPECT_EQ(game->Errors(), "");
}

}  // namespace a11ytest
