// Sessions where the accessibility bus cannot be had: the game plays as it does
// without the accessibility code, silently, and no call that waits for a bus
// holds up its window.
#include <chrono>
#include <iostream>

#include "a11y/GameOnABus.h"
#include "support/Waiting.h"
#include "x11/PlayedToAWin.h"

namespace a11ytest {

using namespace std::chrono_literals;
namespace {

using Clock = std::chrono::steady_clock;

// How long a click may wait for its turn to show. Generous, so that both cores
// busy never reach it; the bridge's blocking call for the bus's address, left to
// its default, would hold the window for 25 s.
constexpr auto kTurnSeenWithin = 2s;

enum class Session { NoSessionBus, DeadSessionBus, NoLauncher, BridgeOff, SilentLauncher };

void PrintTo(Session session, std::ostream* out) {
  static const char* const kNames[] = {"NoSessionBus", "DeadSessionBus", "NoLauncher",
                                       "BridgeOff", "SilentLauncher"};
  *out << kNames[static_cast<int>(session)];
}

class WithoutAccessibilityBus : public GameOnABus, public ::testing::WithParamInterface<Session> {
 protected:
  Environment Prepare() {
    // Nothing in the environment, nor a bus socket in the runtime folder.
    if (GetParam() == Session::NoSessionBus)
      return {{"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
              {"XDG_RUNTIME_DIR", home.Path()},
              {"AT_SPI_BUS_ADDRESS", std::nullopt}};
    if (GetParam() == Session::DeadSessionBus)
      return {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.Path() + "/nothing-listens"},
              {"XDG_RUNTIME_DIR", home.Path()},
              {"AT_SPI_BUS_ADDRESS", std::nullopt}};
    bus = std::make_unique<SessionBus>(
        GetParam() == Session::BridgeOff ? SessionBus::Desktop : SessionBus::NoServices, home);
    Environment environment = bus->ClientEnvironment();
    if (GetParam() == Session::BridgeOff) environment["NO_AT_BRIDGE"].emplace("1");
    if (GetParam() == Session::SilentLauncher) {
      launcher = std::make_unique<ChildProcess>(
          std::vector<std::string>{"/usr/bin/python3", A11Y_SCRIPTS "/silent_launcher.py"},
          environment);
      EXPECT_TRUE(WaitFor([&] { return LauncherSaid("ready"); }, 20s))
          << "the silent launcher never took its name: " << launcher->Output()
          << launcher->Errors();
    }
    return environment;
  }

  bool LauncherSaid(const std::string& word) const {
    return launcher->Output().find(word) != std::string::npos;
  }

  // Clicks a tile and waits for the screen to show it turned; returns how long
  // that took. A box that a win brings up is closed again.
  Clock::duration ClickAndSeeTheTurn(int tile) {
    const std::optional<int> before = x11test::UprightOnScreen(x, window);
    EXPECT_TRUE(before.has_value()) << "the screen shows something else than the ten buttons";
    const std::size_t since = x.Log().size();
    const x11test::Point at = x11test::kButtonCentres[static_cast<std::size_t>(tile)];
    const auto clicked = Clock::now();
    x.user.Click(window, at.x, at.y);
    bool turned = x.WaitUntil([&] {
      if (x.MappedSince(since)) return true;
      const std::optional<int> after = x11test::UprightOnScreen(x, window);
      return x.Count(x11test::Happening::Bell, since) > 0 && after && after != before;
    });
    const auto took = Clock::now() - clicked;
    EXPECT_TRUE(turned) << "the click on tile " << tile << " showed no turn";
    if (const auto box = x.MappedSince(since)) {
      x.wm.Focus(*box);
      x.user.Press(x11test::Key::Return);
      EXPECT_TRUE(x.WaitUntil([&] { return x.InLog({x11test::Happening::Destroyed, *box}); }))
          << "the win's box did not close";
    }
    return took;
  }

  bool A11yBusStarted() {
    ChildProcess ask({"/usr/bin/dbus-send", "--session", "--print-reply",
                 "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                 "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"},
                bus->ClientEnvironment());
    EXPECT_TRUE(ask.WaitForExit(10s).has_value()) << ask.Ending();
    return ask.Output().find("boolean true") != std::string::npos;
  }

  std::unique_ptr<SessionBus> bus;
  std::unique_ptr<ChildProcess> launcher;
};

TEST_P(WithoutAccessibilityBus, TheGameShowsItsFirstFrameAndTurnsTilesSilently) {
  StartGame(Prepare());
  if (HasFatalFailure()) return;
  Clock::duration slowest{};
  int clicks = 0;
  const auto click = [&] {
    slowest = std::max(slowest, ClickAndSeeTheTurn(clicks++ % 9));
  };
  if (GetParam() == Session::SilentLauncher) {
    // Clicked on from the first frame until the bridge has asked, and on for a
    // while with its call left unanswered.
    for (int i = 0; i < 60 && !LauncherSaid("asked"); ++i) click();
    ASSERT_TRUE(LauncherSaid("asked")) << "the game never asked for the accessibility bus";
  }
  for (int i = 0; i < 9; ++i) click();
  std::cout << clicks << " clicks; the slowest turn was seen after "
            << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count() << " ms\n";
  EXPECT_LT(slowest, kTurnSeenWithin);
  if (GetParam() == Session::BridgeOff) {
    EXPECT_FALSE(A11yBusStarted()) << "the accessibility bus was started";
  }
  ExpectQuietEnd();
}

INSTANTIATE_TEST_SUITE_P(, WithoutAccessibilityBus,
                         ::testing::Values(Session::NoSessionBus, Session::DeadSessionBus,
                                           Session::NoLauncher, Session::BridgeOff,
                                           Session::SilentLauncher),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace a11ytest
