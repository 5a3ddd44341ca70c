#include "x11/DesignedLayout.h"
#include "x11/LaunchedGame.h"
#include "x11/Shapes.h"

namespace x11test {
namespace {

struct TextSizeCase {
  int dpi;
  vcl::Bounds window;      // the scaled outer design: no frame without a window manager
  vcl::Bounds firstTile;   // Button1 as scaled, for the reader; DesignedButtons gives all ten
};

void PrintTo(const TextSizeCase& c, std::ostream* out) { *out << c.dpi << " dpi"; }

// The desktop's text size as desktops set it: Xft.dpi in the screen's resources.
class AtTextSize : public LaunchedGame, public ::testing::WithParamInterface<TextSizeCase> {
 protected:
  void BeforeStart() override {
    saved = x.look.Resources();
    x.wm.SetResources("Xft.dpi:\t" + std::to_string(GetParam().dpi) + "\n");
  }
  void TearDown() override { x.wm.SetResources(saved); }

  std::optional<std::string> saved;
};

TEST_P(AtTextSize, WindowAndButtonsAreScaledFromTheDesign) {
  EXPECT_EQ(x.look.Geometry(window), GetParam().window);
  const int width = GetParam().window.width, height = GetParam().window.height;
  EXPECT_EQ(x.look.NormalHints(window).min, std::make_pair(width, height));
  const std::vector<vcl::Bounds> designed = DesignedButtons(GetParam().dpi);
  ASSERT_EQ(designed.front(), GetParam().firstTile);
  std::vector<vcl::Bounds> shown;
  x.WaitUntil([&] { return (shown = ShapesOn(x.look.Capture(window))) == designed; });
  EXPECT_EQ(shown, designed) << "the screen never showed the buttons at their designed places";
}

INSTANTIATE_TEST_SUITE_P(, AtTextSize,
                         ::testing::Values(TextSizeCase{144, {299, 209, 623, 473}, {60, 60, 113, 38}},
                                           TextSizeCase{120, {249, 174, 519, 394}, {50, 50, 94, 31}}),
                         [](const auto& info) { return std::to_string(info.param.dpi) + "Dpi"; });

}  // namespace
}  // namespace x11test
