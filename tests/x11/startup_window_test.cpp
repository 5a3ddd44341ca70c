#include <sys/wait.h>

#include <algorithm>

#include "x11/DesignedLayout.h"
#include "x11/LaunchedGame.h"
#include "x11/Shapes.h"

namespace x11test {
namespace {

using StartedGame = LaunchedGame;

TEST_F(StartedGame, WindowHasTheDesignedTitlePlaceSizeAndLimits) {
  EXPECT_EQ(x.look.Text(window, "_NET_WM_NAME"), "Zumbel játék");
  // The layer may write the old-style name just after the map; a window manager
  // follows such a change, so the test waits for it too.
  std::optional<std::string> name;
  x.WaitUntil([&] { return (name = x.look.Text(window, "WM_NAME")) == "Zumbel játék"; });
  EXPECT_EQ(name, "Zumbel játék") << "the window's WM_NAME never became the title";
  // With no window manager there is no frame: the window is the designed outer
  // size, where designed, and so is its smallest size.
  EXPECT_EQ(x.look.Geometry(window), (vcl::Bounds{199, 139, 415, 315}));
  const SizeHints hints = x.look.NormalHints(window);
  EXPECT_EQ(hints.min, std::make_pair(415, 315));
  EXPECT_FALSE(hints.max.has_value());
  EXPECT_EQ(x.look.Class(window), std::make_pair(std::string("zumbel"), std::string("Zumbel")));
}

TEST_F(StartedGame, WindowCarriesTheOne32By32Icon) {
  const std::vector<long> icon = x.look.Cardinals(window, "_NET_WM_ICON");
  ASSERT_GE(icon.size(), 2u) << "no _NET_WM_ICON";
  EXPECT_EQ(icon[0], 32);
  EXPECT_EQ(icon[1], 32);
  EXPECT_EQ(icon.size(), 2u + 32 * 32);
}

TEST_F(StartedGame, AllTilesLieFlatAtTheirPlaces) {
  std::vector<vcl::Bounds> shown;
  x.WaitUntil([&] { return (shown = ShapesOn(x.look.Capture(window))) == DesignedButtons(); });
  EXPECT_EQ(shown, DesignedButtons()) << "the screen never showed the designed buttons";
}

TEST_F(StartedGame, BeepsOnceBeforeTheWindowIsFirstMapped) {
  const auto mapped = std::find(x.Log().begin(), x.Log().end(), Happening{Happening::Mapped, window});
  ASSERT_NE(mapped, x.Log().end());
  EXPECT_EQ(std::count(x.Log().begin(), mapped, Happening{Happening::Bell}), 1);
}

TEST_F(StartedGame, ClosingTheWindowEndsTheProgramWithStatusZero) {
  x.wm.Close(window);
  const std::optional<int> status = game->WaitForExit(kPatience);
  ASSERT_TRUE(status.has_value()) << game->Ending() << ", its window closed";
  ASSERT_TRUE(WIFEXITED(*status)) << "status " << *status;
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_EQ(game->Errors(), "");
}

}  // namespace
}  // namespace x11test
