/*
 * Starts the game with DISPLAY unset, empty or naming a display that nobody serves, and checks
 * that it exits by itself with a nonzero status and a single line of error text. The dead
 * display's number is looked up when the cases are registered, before the test bodies run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/ChildProcess.h"
#include "x11/XSession.h"

namespace x11test {
namespace {

// A display number no server listens on, by its socket's path or abstract name.
std::string DeadDisplay() {
  // One snapshot of the kernel's socket table serves the whole search.
  std::stringstream sockets;
  sockets << std::ifstream("/proc/net/unix").rdbuf();
  for (int number = 900;; ++number) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    // Abstract names are listed with a leading @. The newline ends the match, so that a socket
    // X9001 does not make 900 look taken.
    if (!std::filesystem::exists(path) &&
        sockets.str().find("@" + path + "\n") == std::string::npos)
      return std::string(":").append(std::to_string(number));
  }
}

struct NoDisplayCase {
  const char* name;
  // nullopt stands for a variable that is not set at all, unlike one set to an empty string.
  std::optional<std::string> display;
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

class WithoutDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(WithoutDisplay, SaysSoInOneLineAndFails) {
  ChildProcess game({ZUMBEL_BINARY}, {{"DISPLAY", GetParam().display}});
  const std::optional<int> status = game.WaitForExit(kPatience);
  ASSERT_TRUE(status.has_value()) << game.Ending() << " without a display";
  // An exit status has a meaning only after a normal exit, so this comes before WEXITSTATUS.
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by a signal, status " << *status;
  EXPECT_NE(WEXITSTATUS(*status), 0);
  const std::string errors = game.Errors();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  // Together with the count this means one complete line: "a\nb" has one newline too, but fails
  // here.
  EXPECT_TRUE(errors.ends_with("\n")) << errors;
  EXPECT_NE(errors.find("display"), std::string::npos) << errors;
  if (GetParam().display) {
    EXPECT_NE(errors.find(*GetParam().display), std::string::npos) << errors;
  }
}

INSTANTIATE_TEST_SUITE_P(, WithoutDisplay,
                         ::testing::Values(NoDisplayCase{"Unset", std::nullopt},
                                           NoDisplayCase{"Empty", ""},
                                           NoDisplayCase{"Dead", DeadDisplay()}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace x11test
