/*
 * Runs the game's form in the test's own process and compares the layer's state with what the X
 * server shows. Pump gives turns to the game's event loop and to the test's connection, so it must
 * run for a press to take effect. The move and new-game checks work out the expected bounds before
 * the press, take a new bell as the sign that it was handled, and count the bells again after the
 * redraw.
 */
#include "x11/InProcessGame.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "vcl/Desktop.h"
#include "x11/Shapes.h"

namespace x11test {

// Integer halves are taken from the centre: a 75x25 tile centred at (77, 52) becomes 25x75 at (65,
// 15).
vcl::Bounds Turned(const vcl::Bounds& r) {
  return {CentreX(r) - r.height / 2, CentreY(r) - r.width / 2, r.height, r.width};
}

namespace {

// A modal loop that never ends would hold the test for ever; this ends it.
void OnHang(int) {
  static const char kMessage[] = "the game's event loop never gave the test back its turn\n";
  // If it cannot be written, the failing status still tells.
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  // A signal handler may call only async-signal-safe functions, hence write and _exit rather than
  // stdio and exit.
  _exit(EXIT_FAILURE);
}

}  // namespace

void InProcessGame::SetUp() {
  signal(SIGALRM, &OnHang);
  // The 60 seconds cover the whole test, until TearDown cancels the alarm.
  alarm(60);
  x.Watch();
  application.Initialize();
  application.CreateForm(Form1);
  Form1->Show();
  ASSERT_TRUE(Pump([&] { return x.MappedSince(0).has_value(); }))
      << "the game's window was never mapped";
  window = *x.MappedSince(0);
  // A window manager hands a newly mapped window the input focus.
  x.wm.Focus(window);
  ExpectScreenShowsTheLayer();
}

void InProcessGame::TearDown() { alarm(0); }

bool InProcessGame::Pump(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  x.Drain();
  return WaitFor(done, limit, [this](std::chrono::milliseconds left) {
    // The wait is cut to 10 ms at most, so that the test's own events are read even when the game
    // has none.
    vcl::CurrentDesktop().ProcessMessages(std::min<std::chrono::milliseconds>(left, 10ms));
    x.Drain();
  });
}

void InProcessGame::ExpectScreenShowsTheLayer() {
  std::vector<vcl::Bounds> shown;
  // A timeout is not checked here: shown keeps the last capture, and the comparison below reports
  // it.
  Pump([&] { return (shown = ShapesOn(x.look.Capture(window))) == LayerButtons(); });
  EXPECT_EQ(shown, LayerButtons()) << "the screen never showed the layer's buttons";
}

std::array<vcl::TButton*, 9> InProcessGame::Tiles() const {
  return Form1->Tiles();
}

std::vector<vcl::Bounds> InProcessGame::LayerButtons() const {
  std::vector<vcl::Bounds> buttons;
  for (const vcl::TButton* tile : Tiles()) buttons.push_back(BoundsOf(*tile));
  buttons.push_back(BoundsOf(*Form1->BtUj));
  std::sort(buttons.begin(), buttons.end(), vcl::Before);
  return buttons;
}

void InProcessGame::Click(const vcl::TControl& control) {
  const vcl::Bounds bounds = BoundsOf(control);
  x.user.Click(window, CentreX(bounds), CentreY(bounds));
}

void InProcessGame::MaskEachTileByItself() {
  for (int bit = 0; bit < 9; ++bit) Tiles()[static_cast<std::size_t>(bit)]->Tag = 1 << bit;
}

}  // namespace x11test

namespace x11test {

void InProcessGame::ExpectMove(std::int32_t mask, const std::function<void()>& press) {
  std::vector<vcl::Bounds> expected;
  std::int32_t upright = Form1->Tag;
  for (int bit = 0; bit < 9; ++bit) {
    const vcl::TButton& tile = *Tiles()[static_cast<std::size_t>(bit)];
    const bool turns = (mask >> bit) & 1;
    expected.push_back(turns ? Turned(BoundsOf(tile)) : BoundsOf(tile));
    // Read before the press, so a tile standing now will lie afterwards and takes one off. From a
    // count of 3, turning one standing and two flat tiles gives 3 - 1 + 2 = 4.
    if (turns) upright += tile.Height > tile.Width ? -1 : 1;
  }
  const std::size_t bells = x.Count(Happening::Bell);
  press();
  ASSERT_TRUE(Pump([&] { return x.Count(Happening::Bell) > bells; })) << "no beep";
  std::vector<vcl::Bounds> now;
  for (const vcl::TButton* tile : Tiles()) now.push_back(BoundsOf(*tile));
  EXPECT_EQ(now, expected) << "mask " << mask;
  EXPECT_EQ(Form1->Tag, upright);
  ExpectScreenShowsTheLayer();
  // The screen's redraw came after the beep, so every beep up to it is in by now.
  x.Drain();
  EXPECT_EQ(x.Count(Happening::Bell), bells + 1);
}

void InProcessGame::ExpectNewGame(const std::function<void()>& press) {
  std::vector<vcl::Bounds> expected;
  for (const vcl::TButton* tile : Tiles()) {
    const vcl::Bounds bounds = BoundsOf(*tile);
    expected.push_back(tile->Height > tile->Width ? Turned(bounds) : bounds);
  }
  const std::size_t bells = x.Count(Happening::Bell);
  press();
  ASSERT_TRUE(Pump([&] { return x.Count(Happening::Bell) > bells; })) << "no beep";
  std::vector<vcl::Bounds> now;
  for (const vcl::TButton* tile : Tiles()) {
    now.push_back(BoundsOf(*tile));
    // A mask has one bit for each of nine tiles, so 1 to 511 means at least one tile and no bit
    // beyond the ninth.
    EXPECT_GE(tile->Tag, 1) << tile->Name();
    EXPECT_LE(tile->Tag, 511) << tile->Name();
  }
  EXPECT_EQ(now, expected) << "every tile laid flat where it stood";
  EXPECT_EQ(Form1->Tag, 0);
  ExpectScreenShowsTheLayer();
  // The screen's redraw came after the beep, so every beep up to it is in by now.
  x.Drain();
  EXPECT_EQ(x.Count(Happening::Bell), bells + 1);
}

}  // namespace x11test
