// The game's X server goes away under it, asked to end or killed outright: the
// game says so in one line and ends at once with a failure status, without a
// core and without hanging.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "support/ChildProcess.h"
#include "wm/PrivateXServer.h"
#include "x11/XSession.h"

namespace wmtest {
namespace {

struct Ending {
  const char* name;
  int signal;
};

// Names the case in CTest's list instead of the struct's bytes.
void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class LostDisplay : public ::testing::TestWithParam<Ending> {};

TEST_P(LostDisplay, EndsTheGameWithOneLine) {
  PrivateXServer server;
  ChildProcess game({ZUMBEL_BINARY}, {{"DISPLAY", server.Display()}});
  {
    // The test's own connection goes before the server does.
    x11test::XSession onlooker(server.Display().c_str());
    onlooker.Watch();
    ASSERT_TRUE(onlooker.WaitUntil(
        [&] {
          return onlooker.MappedSince(0).has_value() &&
                 onlooker.look.FindTopLevel("Zumbel játék") != 0;
        },
        kStartPatience))
        << "the game showed no window titled Zumbel játék within " << kStartPatience.count() / 1000
        << " s of its start; " << game.Errors();
  }
  server.Stop(GetParam().signal);

  const std::optional<int> status = game.WaitForExit(kPatience);
  ASSERT_TRUE(status.has_value()) << game.Ending() << " without its display, "
                                  << kPatience.count() / 1000 << " s after the server went";
  EXPECT_TRUE(WIFEXITED(*status)) << game.Ending();
  EXPECT_NE(WEXITSTATUS(*status), 0);
  const std::string errors = game.Errors();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_NE(errors.find("display"), std::string::npos) << errors;
  EXPECT_NE(errors.find("lost the connection to the X display"), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(Server, LostDisplay,
                         ::testing::Values(Ending{"Terminated", SIGTERM},
                                           Ending{"Killed", SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wmtest
