#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "x11/GameProcess.h"
#include "x11/XSession.h"

namespace x11test {
namespace {

// An X server of the test's own, so that it can be taken away under the game.
class OwnServer {
 public:
  OwnServer() {
    int ends[2];
    if (pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(ends[1], 3);
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "640x480x24",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ends[1]);
    char number[16] = {};
    const ssize_t got = read(ends[0], number, sizeof number - 1);
    close(ends[0]);
    if (got > 0) display_ = ":" + std::string(number, number + got - 1);  // less the newline
  }
  ~OwnServer() { Stop(); }

  const std::string& Display() const { return display_; }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

TEST(LostDisplay, TheGameSaysSoInOneLineAndFails) {
  OwnServer server;
  ASSERT_FALSE(server.Display().empty()) << "the test's own Xvfb did not start";
  GameProcess game({{"DISPLAY", server.Display()}});
  {
    XSession onlooker(server.Display().c_str());
    onlooker.Watch();
    ASSERT_TRUE(onlooker.WaitUntil([&] { return onlooker.MappedSince(0).has_value(); }))
        << game.Errors();
  }
  server.Stop();
  const std::optional<int> status = game.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "still running without its display";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by a signal, status " << *status;
  EXPECT_NE(WEXITSTATUS(*status), 0);
  const std::string errors = game.Errors();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_NE(errors.find("display"), std::string::npos) << errors;
}

}  // namespace
}  // namespace x11test
