#include "wm/PrivateXServer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/Waiting.h"

namespace wmtest {

PrivateXServer::PrivateXServer() {
  // Servers started at the same moment may pick the same display; the one that
  // loses ends at once without a number, and another is started.
  for (int attempt = 0; attempt < 20 && display_.empty(); ++attempt) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    // -noreset: the server stays up when its last client leaves.
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-nolisten", "tcp",
                                             "-noreset", "-screen", "0", "1280x1024x24"},
                    Environment{}, Streams::Discarded, ends[1]);
    close(ends[1]);
    // The number, then a newline, possibly in two writes.
    std::string number;
    char c = 0;
    while (read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (c == '\n' && !number.empty())
      display_ = ":" + number;
    else
      Stop(SIGKILL);
  }
  if (display_.empty()) throw std::runtime_error("Xvfb did not start");
}

PrivateXServer::~PrivateXServer() { Stop(SIGTERM); }

void PrivateXServer::Stop(int signal) {
  if (!server_) return;
  server_->Signal(signal);
  // One that outlasts the wait is killed as the process goes.
  server_->WaitForExit(kPatience);
  server_.reset();
}

}  // namespace wmtest
