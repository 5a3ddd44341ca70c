// A real AT-SPI client in a process of its own (atspi_client.py, on pyatspi):
// what it reads and does is checked there; here, the session around it.
#include <iostream>
#include <string>

#include "a11y/GameOnABus.h"

namespace a11ytest {
namespace {

using namespace std::chrono_literals;

struct Scenario {
  const char* name;
  const char* argument;  // the client's
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class AtspiClient : public GameOnABus, public ::testing::WithParamInterface<Scenario> {};

TEST_P(AtspiClient, Passes) {
  SessionBus bus(SessionBus::Desktop, home);
  StartGame(bus.ClientEnvironment());
  if (HasFatalFailure()) return;
  ChildProcess client({"/usr/bin/python3", A11Y_SCRIPTS "/atspi_client.py", std::to_string(window),
                       GetParam().argument},
                      bus.ClientEnvironment());
  // Each of its waits has a bound of its own; this one is for a client that hangs.
  const std::optional<int> status = client.WaitForExit(5min);
  const std::string output = client.Output();
  std::cout << output << client.Errors();
  ASSERT_TRUE(status.has_value()) << client.Ending();
  const std::size_t failed = output.rfind("FAILED: ");
  EXPECT_EQ(*status, 0) << "the client failed (wait status " << *status << ")"
                        << (failed == std::string::npos ? "" : ": " + output.substr(failed + 8));
  ExpectQuietEnd();
}

INSTANTIATE_TEST_SUITE_P(
    , AtspiClient,
    ::testing::Values(Scenario{"ReadsTheTreeAsTheScreenShowsItAndPlaysAGameToTheWin", "play"},
                      Scenario{"FollowsTheFocusThroughTabIntoTheWinsBoxAndBack", "focus"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace a11ytest
