// A real AT-SPI client in a process of its own (atspi_client.py, on pyatspi):
// what it reads and does is checked there; here, the session around it.
#include <iostream>

#include "a11y/GameOnABus.h"

namespace a11ytest {
namespace {

using namespace std::chrono_literals;

using AtspiClient = GameOnABus;

TEST_F(AtspiClient, ReadsTheTreeAsTheScreenShowsItAndPlaysAGameToTheWin) {
  SessionBus bus(SessionBus::Desktop, home);
  StartGame(bus.ClientEnvironment());
  if (HasFatalFailure()) return;
  ChildProcess client({"/usr/bin/python3", A11Y_SCRIPTS "/atspi_client.py", std::to_string(window)},
                 bus.ClientEnvironment());
  // Each of its waits has a bound of its own; this one is for a client that hangs.
  const std::optional<int> status = client.WaitForExit(5min);
  std::cout << client.Output() << client.Errors();
  ASSERT_TRUE(status.has_value()) << client.Ending();
  EXPECT_EQ(*status, 0) << "the client failed (wait status " << *status << ")";
  ExpectQuietEnd();
}

}  // namespace
}  // namespace a11ytest
