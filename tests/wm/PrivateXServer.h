#pragma once
// An X server of the test's own, so that the test can manage it or take it away.
#include <optional>
#include <string>

#include "support/ChildProcess.h"

namespace wmtest {

// Xvfb on a free display it picks itself (-displayfd), loopback only.
class PrivateXServer {
 public:
  PrivateXServer();
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  const std::string& Display() const { return display_; }
  // Ends the server with `signal` and waits, bounded, for it to go.
  void Stop(int signal);

 private:
  std::optional<ChildProcess> server_;
  std::string display_;
};

}  // namespace wmtest
