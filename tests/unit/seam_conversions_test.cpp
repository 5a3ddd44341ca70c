// The conversions the core does for every widget set, at the values a design
// may give: any 32-bit number.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "vcl/Graphics.h"
#include "vcl/Widgets.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(SeamConversions, AMinimumOuterSizeLeavesItsClientAreaNeverBelowNothing) {
  const struct {
    std::int32_t width, height;
    vcl::FrameExtents frame;
    std::int32_t clientWidth, clientHeight;
  } cases[] = {
      {415, 315, vcl::kClassicFrame, 407, 288},  // the game's own
      {0, 0, vcl::kClassicFrame, 0, 0},          // no limit stays none
      {8, 20, vcl::kClassicFrame, 0, 0},         // smaller than the frame
      {kMin, kMin, vcl::kClassicFrame, 0, 0},    // not wrapped round to the top
      {kMax, kMax, vcl::kClassicFrame, kMax - 8, kMax - 27},
      {100, 100, {0, 28, 0, 0}, 100, 72},        // the browser's caption line only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    const vcl::ClientSize client = vcl::MinClientSize(c.width, c.height, c.frame);
    EXPECT_EQ(client.width, c.clientWidth);
    EXPECT_EQ(client.height, c.clientHeight);
  }
}

TEST(SeamConversions, AFontsHeightBecomesItsEmHeightInPixels) {
  const struct {
    std::int32_t height, pixels;
  } cases[] = {
      {-11, 11},     // the design's, an em height
      {13, 13},      // a cell height, taken as it is
      {0, 0},
      {kMin, kMax},  // whose size has no 32-bit negation
  };
  vcl::TFont font(nullptr, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Height " << c.height);
    font.Height = c.height;
    EXPECT_EQ(vcl::EmPixels(font), c.pixels);
  }
}

}  // namespace
