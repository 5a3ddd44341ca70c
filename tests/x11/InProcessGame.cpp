#include "x11/InProcessGame.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "vcl/Desktop.h"
#include "x11/Shapes.h"

namespace x11test {

Rect Turned(const Rect& r) {
  return {r.CentreX() - r.height / 2, r.CentreY() - r.width / 2, r.height, r.width};
}

namespace {

// A modal loop that never ends would hold the test for ever; this ends it.
void OnHang(int) {
  static const char kMessage[] = "the game's event loop never gave the test back its turn\n";
  write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(EXIT_FAILURE);
}

}  // namespace

void InProcessGame::SetUp() {
  signal(SIGALRM, &OnHang);
  alarm(60);
  x.Watch();
  application.Initialize();
  application.CreateForm(Form1);
  Form1->Show();
  ASSERT_TRUE(Pump([&] { return x.MappedSince(0).has_value(); }));
  window = *x.MappedSince(0);
  // A window manager hands a newly mapped window the input focus.
  x.Focus(window);
  ExpectScreenShowsTheLayer();
}

void InProcessGame::TearDown() { alarm(0); }

bool InProcessGame::Pump(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    x.Drain();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    vcl::CurrentDesktop().ProcessMessages(std::chrono::milliseconds(10));
  }
}

void InProcessGame::ExpectScreenShowsTheLayer() {
  std::vector<Rect> shown;
  Pump([&] { return (shown = ShapesOn(x.Capture(window))) == LayerButtons(); });
  EXPECT_EQ(shown, LayerButtons());
}

std::array<vcl::TButton*, 9> InProcessGame::Tiles() const {
  return Form1->Tiles();
}

Rect InProcessGame::Bounds(const vcl::TControl& control) {
  return {control.Left, control.Top, control.Width, control.Height};
}

std::vector<Rect> InProcessGame::LayerButtons() const {
  std::vector<Rect> buttons;
  for (const vcl::TButton* tile : Tiles()) buttons.push_back(Bounds(*tile));
  buttons.push_back(Bounds(*Form1->BtUj));
  std::sort(buttons.begin(), buttons.end());
  return buttons;
}

void InProcessGame::Click(const vcl::TControl& control) {
  const Rect bounds = Bounds(control);
  x.Click(window, bounds.CentreX(), bounds.CentreY());
}

void InProcessGame::MaskEachTileByItself() {
  for (int bit = 0; bit < 9; ++bit) Tiles()[static_cast<std::size_t>(bit)]->Tag = 1 << bit;
}

}  // namespace x11test

namespace x11test {

void InProcessGame::ExpectMove(std::int32_t mask, const std::function<void()>& press) {
  std::vector<Rect> expected;
  std::int32_t upright = Form1->Tag;
  for (int bit = 0; bit < 9; ++bit) {
    const vcl::TButton& tile = *Tiles()[static_cast<std::size_t>(bit)];
    const bool turns = (mask >> bit) & 1;
    expected.push_back(turns ? Turned(Bounds(tile)) : Bounds(tile));
    if (turns) upright += tile.Height > tile.Width ? -1 : 1;
  }
  const std::size_t bells = x.Count(Happening::Bell);
  press();
  ASSERT_TRUE(Pump([&] { return x.Count(Happening::Bell) > bells; })) << "no beep";
  std::vector<Rect> now;
  for (const vcl::TButton* tile : Tiles()) now.push_back(Bounds(*tile));
  EXPECT_EQ(now, expected) << "mask " << mask;
  EXPECT_EQ(Form1->Tag, upright);
  ExpectScreenShowsTheLayer();
  // The screen's redraw came after the beep, so every beep up to it is in by now.
  x.Drain();
  EXPECT_EQ(x.Count(Happening::Bell), bells + 1);
}

void InProcessGame::ExpectNewGame(const std::function<void()>& press) {
  std::vector<Rect> expected;
  for (const vcl::TButton* tile : Tiles()) {
    const Rect bounds = Bounds(*tile);
    expected.push_back(tile->Height > tile->Width ? Turned(bounds) : bounds);
  }
  const std::size_t bells = x.Count(Happening::Bell);
  press();
  ASSERT_TRUE(Pump([&] { return x.Count(Happening::Bell) > bells; })) << "no beep";
  std::vector<Rect> now;
  for (const vcl::TButton* tile : Tiles()) {
    now.push_back(Bounds(*tile));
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
