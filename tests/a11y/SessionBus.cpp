/*
 * Starts a private dbus-daemon and hands out the environment that leads clients to it. The
 * constructor returns only once the daemon has printed its address, so ClientEnvironment can be
 * used at once. The daemon runs until the destructor stops it.
 */
#include "a11y/SessionBus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "support/Waiting.h"

namespace a11ytest {
namespace {

// No service directory is named here, so the bus has nothing to start on request; programs may
// still connect and own any name.
constexpr const char* kNoServices = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

}  // namespace

SessionBus::SessionBus(Kind kind, const TempDir& home) : runtime_(home.Path() + "/run") {
  mkdir(runtime_.c_str(), 0700);
  // With --nofork the daemon stays the direct child, so stopping that child ends the bus.
  std::vector<std::string> argv = {"/usr/bin/dbus-daemon", "--nofork", "--print-address=1"};
  if (access(argv[0].c_str(), X_OK) != 0)
    throw std::runtime_error("dbus-daemon is not installed (no " + argv[0] + ")");
  if (kind == Desktop)
    argv.push_back("--session");
  else
    argv.push_back("--config-file=" + home.Write("no-services.conf", kNoServices));
  // What the bus starts inherits this. Without DISPLAY the accessibility launcher
  // leaves the shared screen's root window alone: its AT_SPI_BUS property would
  // send later programs, on other buses, to this test's accessibility bus.
  daemon_ = std::make_unique<ChildProcess>(
      argv, Environment{{"DISPLAY", std::nullopt}, {"XDG_RUNTIME_DIR", runtime_}});
  const bool started = WaitFor(
      [&] {
        const std::string out = daemon_->Output();
        const auto end = out.find('\n');
        // Output may be caught half written; only the newline shows that the address is whole.
        if (end == std::string::npos) return false;
        address_ = out.substr(0, end);
        return true;
      },
      std::chrono::seconds(10));
  if (!started)
    throw std::runtime_error("dbus-daemon printed no address in 10 s: " + daemon_->Output());
}

SessionBus::~SessionBus() { daemon_->Stop(); }

Environment SessionBus::ClientEnvironment() const {
  // The nullopt entries unset inherited values that would point a client at another accessibility
  // bus or switch its bridge off.
  return {{"DBUS_SESSION_BUS_ADDRESS", address_},
          {"XDG_RUNTIME_DIR", runtime_},
          {"AT_SPI_BUS_ADDRESS", std::nullopt},
          {"NO_AT_BRIDGE", std::nullopt}};
}

}  // namespace a11ytest
