#include <cmath>
#include <map>

#include "x11/InProcessGame.h"

namespace x11test {
namespace {

// Where a floating control's centre should be: at the same fraction of the client
// area as where it last stood, to the nearest pixel.
struct Float {
  int centreX, centreY, clientWidth, clientHeight;
  vcl::Bounds At(int width, int height, int newClientWidth, int newClientHeight) const {
    const int x = static_cast<int>(std::lround(double(centreX) * newClientWidth / clientWidth));
    const int y = static_cast<int>(std::lround(double(centreY) * newClientHeight / clientHeight));
    return {x - width / 2, y - height / 2, width, height};
  }
};

class Enlarged : public InProcessGame {
 protected:
  void SetUp() override {
    InProcessGame::SetUp();
    frameWidth = Form1->Width - Form1->ClientWidth();
    frameHeight = Form1->Height - Form1->ClientHeight();
    designedWidth = Form1->ClientWidth();
    designedHeight = Form1->ClientHeight();
    for (vcl::TControl* button : Buttons()) {
      const vcl::Bounds b = BoundsOf(*button);
      from[button] = {CentreX(b), CentreY(b), designedWidth, designedHeight};
    }
  }

  std::vector<vcl::TControl*> Buttons() const {
    const auto tiles = Tiles();
    std::vector<vcl::TControl*> all(tiles.begin(), tiles.end());
    all.push_back(Form1->BtUj);
    return all;
  }

  // Resizes the window from outside, as a window manager does when the user drags its frame.
  void ResizeTo(int width, int height) {
    std::map<vcl::TControl*, vcl::Bounds> expected;
    for (vcl::TControl* button : Buttons())
      expected[button] = from[button].At(button->Width, button->Height, width, height);
    x.wm.Resize(window, width, height);
    ASSERT_TRUE(Pump([&] {
      return Form1->ClientWidth() == width && Form1->ClientHeight() == height;
    })) << "the layer never heard of the new size";
    EXPECT_EQ(Form1->Width, width + frameWidth);
    EXPECT_EQ(Form1->Height, height + frameHeight);
    for (vcl::TControl* button : Buttons())
      EXPECT_EQ(BoundsOf(*button), expected[button]) << button->Name() << " at " << width << "x" << height;
    ExpectScreenShowsTheLayer();
  }

  std::map<vcl::TControl*, Float> from;
  int frameWidth = 0, frameHeight = 0;  // what the window system adds to the client area
  int designedWidth = 0, designedHeight = 0;  // the client area the window opened with
};

TEST_F(Enlarged, ButtonsKeepTheirSizeAndFloatWithTheirCentresAndATileTurnsAboutItsNewCentre) {
  ResizeTo(700, 500);
  ResizeTo(1000, 750);

  vcl::TButton& tile = *Form1->Button6;
  tile.Tag = 32;
  ExpectMove(32, [&] { Click(tile); });
  const vcl::Bounds turned = BoundsOf(tile);
  from[&tile] = {CentreX(turned), CentreY(turned), 1000, 750};

  ResizeTo(500, 300);
  ResizeTo(designedWidth, designedHeight);
  ExpectMove(32, [&] { Click(tile); });
}

TEST_F(Enlarged, TheWindowKeepsItsLimits) {
  // The test's server has no window manager, so nothing frames the window.
  EXPECT_EQ(frameWidth, 0);
  EXPECT_EQ(frameHeight, 0);
  ResizeTo(900, 600);
  const SizeHints hints = x.look.NormalHints(window);
  EXPECT_EQ(hints.min, std::make_pair(415 - frameWidth, 315 - frameHeight));
  EXPECT_FALSE(hints.max.has_value());
  EXPECT_EQ(Form1->Left, 199);
  EXPECT_EQ(Form1->Top, 139);
}

}  // namespace
}  // namespace x11test
