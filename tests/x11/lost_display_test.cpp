#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>

#include "x11/GameProcess.h"
#include "x11/XSession.h"

namespace x11test {
namespace {

// An X server of the test's own, so that it can be taken away under the game.
class OwnServer {
 public:
  OwnServer() {
    // Other servers on the machine may race this one for a display number; a
    // server that loses says nothing useful, and another is started.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (display_.empty() && std::chrono::steady_clock::now() < deadline) Start();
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
  void Start() {
    int ends[2];
    if (pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDERR_FILENO);
      dup2(ends[1], 3);
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "640x480x24",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ends[1]);
    // The number, then a newline, possibly in two writes.
    std::string line;
    char c = 0;
    while (read(ends[0], &c, 1) == 1 && c != '\n') line += c;
    close(ends[0]);
    if (c == '\n' && !line.empty() && std::all_of(line.begin(), line.end(), ::isdigit))
      display_ = ":" + line;
    else
      Stop();
  }

  pid_t pid_ = -1;
  std::string display_;
};

TEST(LostDisplay, TheGameSaysSoInOneLineAndFails) {
  OwnServer server;
  ASSERT_FALSE(server.Display().empty()) << "the test's own Xvfb did not start";
  std::optional<GameProcess> game;
  {
    // Gone before the server is, as the test's own connection would not survive it.
    XSession onlooker(server.Display().c_str());
    onlooker.Watch();
    game.emplace(std::map<std::string, std::optional<std::string>>{{"DISPLAY", server.Display()}});
    ASSERT_TRUE(onlooker.WaitUntil([&] { return onlooker.MappedSince(0).has_value(); }))
        << game->Errors();
  }
  server.Stop();
  const std::optional<int> status = game->WaitForExit();
  ASSERT_TRUE(status.has_value()) << "still running without its display";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by a signal, status " << *status;
  EXPECT_NE(WEXITSTATUS(*status), 0);
  const std::string errors = game->Errors();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_NE(errors.find("display"), std::string::npos) << errors;
}

}  // namespace
}  // namespace x11test
