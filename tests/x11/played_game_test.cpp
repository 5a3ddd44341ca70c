/*
 * Plays the launched program to a win, then checks the box that the win opens and how the program
 * ends. SetUp leaves the box's window in `box`, and each test closes that box before it expects
 * the program to exit. Positions in the event log, taken before an action, keep its events apart
 * from those of the play.
 */
#include <sys/wait.h>

#include <algorithm>

#include "x11/LaunchedGame.h"
#include "x11/PlayedToAWin.h"

namespace x11test {
namespace {

// The real program played from outside to a win.
class PlayedGame : public LaunchedGame {
 protected:
  void SetUp() override {
    LaunchedGame::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this test the
    // play would go on with no usable window.
    if (HasFatalFailure()) return;
    box = PlayToAWin(x, window);
    ASSERT_TRUE(box.has_value()) << "no win came of playing";
  }

  // Closes the box as its OK button does and waits for the new deal to show.
  void CloseTheBox() {
    // Taken before the key is sent, so that bells rung during play are not counted below.
    const std::size_t since = x.Log().size();
    // Synthetic keys go to the window with the focus, so the box must have it before Return is
    // pressed.
    x.wm.Focus(*box);
    x.user.Press(Key::Return);
    EXPECT_TRUE(x.WaitUntil([&] {
      return x.InLog({Happening::Destroyed, *box}, since) && x.Count(Happening::Bell, since) == 1 &&
             UprightOnScreen(x, window) == 0;
    })) << "the box did not close onto a new deal";
  }

  void ExpectCloseEndsTheProgramWithStatusZero() {
    x.wm.Close(window);
    const std::optional<int> status = game->WaitForExit(kPatience);
    ASSERT_TRUE(status.has_value()) << game->Ending() << ", its window closed";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
  }

  std::optional<WindowId> box;
};

TEST_F(PlayedGame, TheWinsBoxIsTitledWithTheProgramsNameAndCentredOverTheStandingTiles) {
  EXPECT_EQ(x.look.Text(*box, "_NET_WM_NAME"), "zumbel");
  EXPECT_EQ(x.look.Text(*box, "WM_NAME"), "zumbel");
  const vcl::Bounds bounds = x.look.Geometry(*box);
  // Integer division drops half a pixel: a screen of 640 and a box of 301 give 169.
  EXPECT_EQ(bounds.left, (x.ScreenWidth() - bounds.width) / 2);
  EXPECT_EQ(bounds.top, (x.ScreenHeight() - bounds.height) / 2);
  // What a window manager needs to keep the box over the game and the game from the user.
  EXPECT_EQ(x.look.TransientFor(*box), window);
  const std::vector<std::string> state = x.look.AtomNames(*box, "_NET_WM_STATE");
  EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_MODAL"), state.end());
  const SizeHints hints = x.look.NormalHints(*box);
  // Equal smallest and largest sizes keep the user from resizing the box.
  EXPECT_EQ(hints.min, std::make_pair(bounds.width, bounds.height));
  EXPECT_EQ(hints.max, std::make_pair(bounds.width, bounds.height));
  std::optional<int> standing;
  // One bit for each of nine tiles makes 511. The last reading stays in `standing`, so a timeout
  // reports what the screen showed.
  x.WaitUntil([&] { return (standing = UprightOnScreen(x, window)) == 511; });
  EXPECT_EQ(standing, 511) << "the screen never showed all nine tiles upright";
  CloseTheBox();
  ExpectCloseEndsTheProgramWithStatusZero();
}

TEST_F(PlayedGame, ClosingTheMainWindowWhileTheBoxIsOpenNeitherCrashesNorHangs) {
  // This request must not end the game, even once the box is gone; the second one, sent after the
  // box has closed, does.
  x.wm.Close(window);
  CloseTheBox();
  EXPECT_TRUE(game->Running());
  ExpectCloseEndsTheProgramWithStatusZero();
  EXPECT_EQ(game->Errors(), "");
}

}  // namespace
}  // namespace x11test
