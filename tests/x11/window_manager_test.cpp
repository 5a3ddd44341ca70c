// The frame the layer sizes the window for, on a screen that only looks managed.
// Under a real manager (tests/wm) the frame is the manager's answer.
#include "x11/LaunchedGame.h"

namespace x11test {
namespace {

struct ManagerCase {
  const char* name;
  bool stale;
  vcl::Bounds window;  // the inside, on the screen
};

void PrintTo(const ManagerCase& c, std::ostream* out) { *out << c.name; }

class MarkedAsManaged : public LaunchedGame, public ::testing::WithParamInterface<ManagerCase> {
 protected:
  void BeforeStart() override { x.wm.PretendManaged(GetParam().stale); }
  void TearDown() override { x.wm.Unmanaged(); }
};

TEST_P(MarkedAsManaged, WindowIsSizedAndPlacedForTheFrameItWillGet) {
  const vcl::Bounds inside = GetParam().window;
  EXPECT_EQ(x.look.Geometry(window), inside);
  EXPECT_EQ(x.look.NormalHints(window).min, std::make_pair(inside.width, inside.height));
}

INSTANTIATE_TEST_SUITE_P(
    , MarkedAsManaged,
    ::testing::Values(
        // No answer to the frame request: the classic frame, 4 pixels round and a
        // 19-pixel title bar, with its top left corner where designed.
        ManagerCase{"SilentManager", false, {203, 162, 407, 288}},
        // The mark of a manager that has gone: nothing frames the window.
        ManagerCase{"StaleMark", true, {199, 139, 415, 315}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace x11test
