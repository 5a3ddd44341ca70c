// The game under a real window manager, openbox, on an X server of the test's own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>

#include "support/ChildProcess.h"
#include "wm/PrivateXServer.h"
#include "x11/XSession.h"

namespace wmtest {
namespace {

class UnderOpenbox : public ::testing::TestWithParam<const char*> {};

TEST_P(UnderOpenbox, Holds) {
  PrivateXServer server;
  ChildProcess openbox({"openbox", "--sm-disable"}, {{"DISPLAY", server.Display()}});
  {
    // The test's own connection goes before anything ends the server.
    x11test::XSession x(server.Display().c_str());
    ASSERT_TRUE(x.WaitUntil([&] { return x.look.WindowManagerReady(); }, kLongPatience))
        << "openbox did not start: " << openbox.Errors();
  }
  ChildProcess checks({WM_CHECKS, GetParam()}, {{"DISPLAY", server.Display()}});
  // The checks run a whole session, each of its own waits bounded.
  const std::optional<int> status = checks.WaitForExit(kStartPatience);
  ASSERT_TRUE(status.has_value()) << checks.Ending();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << checks.Output() << checks.Errors();
}

INSTANTIATE_TEST_SUITE_P(Openbox, UnderOpenbox, ::testing::Values("frame", "maximise", "win", "bounds"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace wmtest

// Without openbox the whole suite reports itself skipped to CTest (code 77),
// listing its tests all the same so that they are known.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!::testing::GTEST_FLAG(list_tests) && !OnPath("openbox")) {
    std::printf("openbox is not installed: skipped\n");
    return 77;
  }
  return RUN_ALL_TESTS();
}
