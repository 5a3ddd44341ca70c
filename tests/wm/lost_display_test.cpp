// The game's X server goes away under it: the game says so in one line and
// ends at once with a failure status, without a core and without hanging.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>

#include "soak/XInput.h"
#include "wm/Processes.h"

namespace wmtest {
namespace {

// How long a wait may last before the test gives up; never a claim about speed.
constexpr double kPatience = 30;

struct Ending {
  const char* name;
  int signal;
};

// Names the case in CTest's list instead of the struct's bytes.
void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class LostDisplay : public ::testing::TestWithParam<Ending> {};

TEST_P(LostDisplay, EndsTheGameWithOneLine) {
  PrivateXServer server;
  Program game({ZUMBEL_BINARY}, server.Display());
  {
    // The test's own connection goes before the server does.
    soak::XInput x(server.Display().c_str());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (x.FindTopLevel("Zumbel játék") == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(x.FindTopLevel("Zumbel játék"), 0u) << game.Stderr();
  }
  server.Stop(GetParam().signal);

  const std::optional<int> status = game.Wait(kPatience);
  ASSERT_TRUE(status.has_value()) << "the game still runs " << kPatience << " s on";
  EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status)
                                  << (WCOREDUMP(*status) ? ", with a core" : "");
  EXPECT_NE(WEXITSTATUS(*status), 0);
  const std::string err = game.Stderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("lost the connection to the X display"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Server, LostDisplay,
                         ::testing::Values(Ending{"Terminated", SIGTERM},
                                           Ending{"Killed", SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wmtest
