#include "a11y/OrcaSession.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "support/Waiting.h"

namespace a11ytest {

using namespace std::chrono_literals;

// Whether a program takes connections on the Unix socket at `path`: its file is
// there from the bind, before the listen.
static bool TakesAConnection(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

void OrcaSession::SetUp() {
  bus = std::make_unique<SessionBus>(SessionBus::Desktop, home);
  StartGame(bus->ClientEnvironment());
  if (HasFatalFailure()) return;
  // As a window manager gives a new window the keyboard; with none, keys reach
  // the game only so.
  x.wm.Focus(window);

  // No sound card: the default ALSA device writes the speech to a file.
  home.Write(".config/speech-dispatcher/speechd.conf",
             "AudioOutputMethod \"alsa\"\nDefaultModule espeak-ng\nDefaultLanguage \"hu\"\n");
  home.Write(".asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" +
                              home.Path() + "/speech.raw\"\n  format \"raw\"\n}\n");
  Environment environment = bus->ClientEnvironment();
  environment["HOME"] = home.Path();
  environment["XDG_CONFIG_HOME"] = home.Path() + "/.config";
  environment["XDG_CACHE_HOME"] = home.Path() + "/.cache";
  environment["XDG_DATA_HOME"] = home.Path() + "/.local/share";
  // Role names as the test expects them, text as UTF-8.
  environment["LANG"] = "C.UTF-8";
  environment["LANGUAGE"] = std::nullopt;
  environment["LC_ALL"] = std::nullopt;

  // Started as a desktop's service manager starts it, with SIGPIPE ignored: a
  // client or module that goes away must not end it (speech-dispatcher 0.12 died
  // of it at start in a Debian 13 build root).
  std::signal(SIGPIPE, SIG_IGN);
  speech = std::make_unique<ChildProcess>(
      std::vector<std::string>{"/usr/bin/speech-dispatcher", "--run-single", "--timeout", "0",
                               "--log-level", "1"},
      environment);
  // Its socket takes about 1 s to appear on an idle machine, and many more under
  // load. Orca started before it takes connections would have no speech.
  const std::string socket = *environment["XDG_RUNTIME_DIR"] + "/speech-dispatcher/speechd.sock";
  ASSERT_TRUE(WaitFor([&] { return !speech->Running() || TakesAConnection(socket); }, 60s) &&
              speech->Running())
      << "speech-dispatcher's socket " << socket << " took no connection ("
      << speech->Ending() << "): " << speech->Output() << speech->Errors();

  ChildProcess manner({"/usr/bin/python3", A11Y_SCRIPTS "/orca_speech.py"}, environment);
  const std::optional<int> status = manner.WaitForExit(kPatience);
  std::istringstream lines(manner.Output());
  std::string win, closed;
  ASSERT_TRUE(status == 0 && std::getline(lines, roles.frame) &&
              std::getline(lines, roles.pushButton) && std::getline(lines, roles.alert) &&
              std::getline(lines, forgetting_) && std::getline(lines, win) &&
              std::getline(lines, closed))
      << "orca_speech.py did not say how Orca speaks (" << manner.Ending() << "): "
      << manner.Output() << manner.Errors();
  saysTheWinningTurn = win == "turn";
  saysTheTileAfterTheBox = closed == "tile";

  log_ = home.Path() + "/orca.log";
  orca = std::make_unique<ChildProcess>(
      std::vector<std::string>{"/usr/bin/python3", A11Y_SCRIPTS "/run_orca.py", log_}, environment);
  // The game's bridge drops the events no client has asked for, and Orca 48 asks
  // only after it has spoken the window: a key pressed then goes unheard.
  ChildProcess listens({"/usr/bin/python3", A11Y_SCRIPTS "/orca_listens.py",
                        "Object:StateChanged:Focused",
                        "Object:PropertyChange:AccessibleDescription", "Window:Activate:"},
                       environment);
  ASSERT_TRUE(listens.WaitForExit(90s) == 0)
      << "Orca did not ask for the focus, description and window events (" << listens.Ending()
      << "): " << listens.Errors() << "\nOrca wrote: " << orca->Errors();
}

void OrcaSession::TearDown() {
  // Asked to end, Orca gives the keyboard its keymap back.
  if (orca) orca->Stop();
  if (speech) speech->Stop();
}

// A line is "time - SPEECH OUTPUT: 'text'" and the voice, when it differs; the
// text may hold quotes itself, so it ends at the first one that ends a word.
static std::optional<std::string> Utterance(const std::string& line) {
  static const std::string kMark = "SPEECH OUTPUT: '";
  const std::size_t at = line.find(kMark);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t start = at + kMark.size();
  for (std::size_t quote = line.find('\'', start); quote != std::string::npos;
       quote = line.find('\'', quote + 1)) {
    if (quote + 1 == line.size() || line[quote + 1] == '{' || line[quote + 1] == ' ')
      return line.substr(start, quote - start);
  }
  return std::nullopt;
}

std::vector<std::string> OrcaSession::Spoken() {
  std::ifstream in(log_);
  in.seekg(static_cast<std::streamoff>(offset_));
  std::stringstream text;
  text << in.rdbuf();
  const std::string added = text.str();
  offset_ += added.size();
  unread_ += added;
  std::size_t end = 0;
  for (std::size_t newline; (newline = unread_.find('\n', end)) != std::string::npos;
       end = newline + 1) {
    const std::string line = unread_.substr(end, newline - end);
    if (std::optional<std::string> said = Utterance(line)) spoken_.push_back(*said);
    if (!forgetting_.empty() && line.find(forgetting_) != std::string::npos) ++forgotten_;
  }
  unread_.erase(0, end);
  return spoken_;
}

bool OrcaSession::Hear(std::size_t since, const std::vector<std::string>& words,
                       std::chrono::milliseconds limit) {
  return WaitFor(
      [&] {
        const std::vector<std::string> spoken = Spoken();
        for (const std::string& word : words) {
          if (word.empty()) continue;  // a word this Orca does not say
          bool found = false;
          for (std::size_t i = since; i < spoken.size() && !found; ++i)
            found = spoken[i].find(word) != std::string::npos;
          if (!found) return false;
        }
        return true;
      },
      limit);
}

bool OrcaSession::ForgetDescriptions() {
  if (forgetting_.empty()) return true;
  Spoken();
  const std::size_t before = forgotten_;
  return WaitFor(
      [&] {
        Spoken();
        return forgotten_ > before;
      },
      kPatience);
}

}  // namespace a11ytest
