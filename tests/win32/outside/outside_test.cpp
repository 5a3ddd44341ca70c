// zumbel.exe under Wine, as a person starts and plays it: its own process, its
// window found on the X display, played by XTest's mouse and keyboard.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <memory>
#include <string>
#include <vector>

#include "WineGame.h"
#include "support/ChildProcess.h"

namespace wineplay {
namespace {

// Every test gets a game process of its own, and SetUp leaves its main window in `window`, or
// fails with the game's error output. `game` is declared after `x`, so it is destroyed first,
// while the session still exists.
class WineGame : public ::testing::Test {
 protected:
  // Watching starts before the process does, so that the log can hold the first beep and the
  // window's mapping; the start-up test compares their order.
  void SetUp() override {
    x.Watch();
    game = std::make_unique<ChildProcess>(std::vector<std::string>{ZUMBEL_BINARY});
    ASSERT_TRUE(x.WaitUntil([&] { return (window = MainWindow()) != 0; }, kStartPatience))
        << "no game window was mapped within " << kStartPatience.count() / 1000 << " s; the game "
        << (game->Running() ? "still runs" : "has ended") << "; stderr: " << game->Errors();
  }

  // The first window mapped with the game's caption, and where in the log it was.
  WindowId MainWindow(std::size_t* at = nullptr) const {
    // The caption is read when this is called, not when the window was mapped, so SetUp can poll
    // until both are there. With no match it returns 0 and leaves `*at` untouched.
    for (std::size_t i = 0; i < x.Log().size(); ++i) {
      const Happening& h = x.Log()[i];
      if (h.kind == Happening::Mapped && x.look.Text(h.window, "_NET_WM_NAME") == "Zumbel játék") {
        if (at != nullptr) *at = i;
        return h.window;
      }
    }
    return 0;
  }

  void PlayToAWinAndCloseTheBoxWithEnter(Hands& hands) {
    const std::optional<WindowId> box = PlayToAWin(x, window, hands);
    ASSERT_TRUE(box.has_value()) << "no win came of playing";
    EXPECT_EQ(x.look.Text(*box, "_NET_WM_NAME"), "zumbel");
    std::optional<int> standing;
    // The wait's own result is dropped because `standing` keeps the last reading, which the next
    // line reports on failure. 511 is nine set bits, one for each tile.
    x.WaitUntil([&] { return (standing = UprightOnScreen(x, window)) == 511; });
    EXPECT_EQ(standing, 511) << "the screen never showed all nine tiles upright";
    // Taken before Enter goes out, so the beeps of the playing and of the win are not counted as
    // the new deal's.
    const std::size_t since = x.Log().size();
    x.user.Press(Key::Return);
    EXPECT_TRUE(x.WaitUntil([&] {
      return x.InLog({Happening::Unmapped, *box}, since) && x.Count(Happening::Bell, since) == 1 &&
             UprightOnScreen(x, window) == 0;
    })) << "the box did not close onto a new deal";
  }

  // The exit status is in wait form: a process killed by a signal fails WIFEXITED, whatever its
  // other bits say.
  void ExpectCloseEndsTheProgramWithStatusZero() {
    x.wm.Close(window);
    const std::optional<int> status = game->WaitForExit(kPatience);
    ASSERT_TRUE(status.has_value()) << game->Ending() << ", its window closed";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
  }

  XSession x;
  std::unique_ptr<ChildProcess> game;
  WindowId window = 0;
};

TEST_F(WineGame, StartsAtItsDesignedBoundsWithItsIconAfterTheFirstDealsBeep) {
  std::size_t mappedAt = 0;
  MainWindow(&mappedAt);
  EXPECT_EQ(x.Count(Happening::Bell), 1u);
  // All beeps less those from the mapping on leaves those before it: 1 - 0 = 1 when the deal came
  // first, 1 - 1 = 0 when the window did.
  EXPECT_EQ(x.Count(Happening::Bell) - x.Count(Happening::Bell, mappedAt), 1u)
      << "the first deal beeps before the window is seen";
  const vcl::Bounds bounds = x.look.Geometry(window);
  EXPECT_EQ(bounds, (vcl::Bounds{199, 139, 415, 315}));
  const std::vector<long> icon = x.look.Cardinals(window, "_NET_WM_ICON");
  // The property begins with the image's width and height, so two values must exist before they
  // are indexed.
  ASSERT_GE(icon.size(), 2u);
  EXPECT_EQ(icon[0], 32);
  EXPECT_EQ(icon[1], 32);
  EXPECT_TRUE(x.WaitUntil([&] { return UprightOnScreen(x, window) == 0; }))
      << "the screen never showed nine flat tiles";
  ExpectCloseEndsTheProgramWithStatusZero();
}

TEST_F(WineGame, PlaysToAWinWithTheMouse) {
  Mouse mouse(x, window);
  PlayToAWinAndCloseTheBoxWithEnter(mouse);
  ExpectCloseEndsTheProgramWithStatusZero();
}

TEST_F(WineGame, PlaysToAWinWithTheKeyboardAlone) {
  x.wm.Focus(window);
  Keyboard keyboard(x);
  PlayToAWinAndCloseTheBoxWithEnter(keyboard);
  // The focus came back to the game with the box gone: the keys go on playing.
  const std::size_t since = x.Log().size();
  // The same Keyboard has to go on, since it counts the Tabs from its last press: after tile 3,
  // six Tabs lead to 9. A new one would count from Button1.
  keyboard.Press(9);
  EXPECT_TRUE(x.WaitUntil([&] { return x.Count(Happening::Bell, since) == 1; })) << "no beep";
  ExpectCloseEndsTheProgramWithStatusZero();
}

}  // namespace
}  // namespace wineplay
