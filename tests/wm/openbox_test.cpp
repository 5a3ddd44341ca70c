// The game under a real window manager, openbox, on an X server of the test's own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "soak/XInput.h"
#include "wm/Processes.h"

namespace wmtest {
namespace {

// How long a wait may last before the test gives up; never a claim about speed.
constexpr double kPatience = 120;

class UnderOpenbox : public ::testing::TestWithParam<const char*> {};

TEST_P(UnderOpenbox, Holds) {
  PrivateXServer server;
  Program openbox({"openbox", "--sm-disable"}, server.Display());
  {
    // The test's own connection goes before anything ends the server.
    soak::XInput x(server.Display().c_str());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool ready = false;
    while (!(ready = x.WindowManagerReady()) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(ready) << "openbox did not start: " << openbox.Stderr();
  }
  Program checks({WM_CHECKS, GetParam()}, server.Display());
  const std::optional<int> status = checks.Wait(kPatience);
  ASSERT_TRUE(status.has_value()) << "still running after " << kPatience << " s";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << checks.Stdout() << checks.Stderr();
}

INSTANTIATE_TEST_SUITE_P(Openbox, UnderOpenbox, ::testing::Values("frame", "maximise", "win", "bounds"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace wmtest

// Without openbox the whole suite reports itself skipped to CTest (code 77),
// listing its tests all the same so that they are known.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!::testing::GTEST_FLAG(list_tests) && !wmtest::OnPath("openbox")) {
    std::printf("openbox is not installed: skipped\n");
    return 77;
  }
  return RUN_ALL_TESTS();
}
