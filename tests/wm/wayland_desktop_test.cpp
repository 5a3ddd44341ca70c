// On a Wayland desktop the game comes up as an X11 client of the compositor's
// XWayland: the widget set speaks Xlib, and FLTK 1.4 would otherwise pick Wayland.
// The compositor is a headless sway in a network namespace of its own, so that its
// XWayland's abstract socket names meet no other X server's.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/Waiting.h"

namespace wmtest {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> Read(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

constexpr uid_t kNobody = 65534;

// The command in a network namespace of its own, never as root, which sway refuses:
// root drops to nobody there; anyone else maps itself into a user namespace.
std::vector<std::string> InPrivateNetwork(const std::vector<std::string>& command) {
  std::vector<std::string> argv{"unshare", "--net"};
  if (geteuid() == 0) {
    const std::string nobody = std::to_string(kNobody);
    argv.insert(argv.end(),
                {"setpriv", "--reuid=" + nobody, "--regid=" + nobody, "--clear-groups"});
  } else {
    argv.push_back("--map-current-user");
  }
  argv.insert(argv.end(), command.begin(), command.end());
  return argv;
}

// A folder of the test's own, as a session's runtime folder must be: 0700.
class RuntimeFolder {
 public:
  RuntimeFolder() {
    std::string name = (fs::temp_directory_path() / "zumbel-wayland-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("no folder for the session");
    path_ = name;
  }
  ~RuntimeFolder() { fs::remove_all(path_); }
  RuntimeFolder(const RuntimeFolder&) = delete;
  RuntimeFolder& operator=(const RuntimeFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// The string value of the first `key` in sway's JSON at or after `from`.
std::string ValueOf(const std::string& json, const char* key, std::size_t from) {
  const auto at = json.find(std::string("\"") + key + "\"", from);
  if (at == std::string::npos) return {};
  const auto start = json.find('"', json.find(':', at) + 1);
  return json.substr(start + 1, json.find('"', start + 1) - start - 1);
}

struct View {
  std::string shell, title;
};

// The first window in sway's tree: its shell, and its title, which sway lists
// just before; a window has no nodes in between.
std::optional<View> FirstView(const std::string& tree) {
  const auto shell = tree.find("\"shell\"");
  if (shell == std::string::npos) return std::nullopt;
  return View{ValueOf(tree, "shell", shell), ValueOf(tree, "name", tree.rfind("\"name\"", shell))};
}

// The game where sway's user may run it. Root's sway runs as nobody, and root's
// build tree may lie where only root may go (/root): it gets a copy, with the
// accessibility module that the game looks for beside itself.
fs::path RunnableGame(const fs::path& dir) {
  if (geteuid() != 0) return ZUMBEL_BINARY;
  for (const fs::path built : {ZUMBEL_BINARY, ZUMBEL_A11Y_MODULE_FILE})
    fs::copy_file(built, dir / built.filename());
  return dir / fs::path(ZUMBEL_BINARY).filename();
}

TEST(WaylandDesktop, StartsTheGameOnXWayland) {
  RuntimeFolder session;
  const fs::path dir = session.Path();
  // Started by sway, as a desktop starts a program, with the environment sway gives
  // it: WAYLAND_DISPLAY and DISPLAY set, no FLTK_BACKEND.
  std::string script = "#!/bin/sh\n" + RunnableGame(dir).string() + " 2>";
  script += (dir / "errors").string() + "\necho $? >" + (dir / "ended").string() + "\n";
  Write(dir / "start-game", script);
  fs::permissions(dir / "start-game", fs::perms::owner_all | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read |
                                          fs::perms::others_exec);
  std::string config =
      "output HEADLESS-1 resolution 1024x768\n"
      "xwayland enable\n"
      "default_border normal 2\n"
      "focus_follows_mouse no\n"
      "seat seat0 fallback true\n"
      "exec ";
  config += (dir / "start-game").string() + "\n";
  Write(dir / "config", config);
  if (geteuid() == 0 && chown(dir.c_str(), kNobody, kNobody) != 0) FAIL() << "chown " << dir;
  const std::string ipc = (dir / "sway-ipc.sock").string();
  ChildProcess sway(InPrivateNetwork({"sway", "-c", (dir / "config").string()}),
                    {{"XDG_RUNTIME_DIR", dir.string()},
                     {"HOME", dir.string()},
                     {"SWAYSOCK", ipc},
                     {"WLR_BACKENDS", "headless"},
                     {"WLR_LIBINPUT_NO_DEVICES", "1"},
                     {"WLR_RENDERER", "pixman"},
                     {"DISPLAY", std::nullopt},
                     {"WAYLAND_DISPLAY", std::nullopt},
                     {"FLTK_BACKEND", std::nullopt}});

  std::optional<View> window;
  std::string tree;
  const bool shown = WaitFor(
      [&] {
        if (fs::exists(dir / "ended") || !sway.Running()) return true;
        ChildProcess ask({"swaymsg", "-s", ipc, "-t", "get_tree"});
        if (!ask.WaitForExit(kLongPatience)) return false;
        tree = ask.Output();
        window = FirstView(tree);
        return window.has_value();
      },
      kLongPatience);
  const std::string errors = Read(dir / "errors").value_or("");
  ASSERT_TRUE(shown) << "sway showed no window of the game; sway said: " << sway.Errors()
                     << "\nthe game said: " << errors;
  ASSERT_TRUE(window.has_value()) << "the game ended (status " << Read(dir / "ended").value_or("")
                                  << ") without a window; it said: " << errors << "\n"
                                  << sway.Ending() << ": " << sway.Errors();
  EXPECT_EQ(window->shell, "xwayland") << window->title;
  // sway may write the title's accented letters as JSON escapes.
  EXPECT_EQ(window->title.rfind("Zumbel j", 0), 0u) << window->title;
  EXPECT_EQ(tree.find("xdg_shell"), std::string::npos) << tree;
  EXPECT_EQ(errors, "");
  // The game goes with the desktop's X server, and the session's folder after it.
  sway.Stop();
  EXPECT_TRUE(WaitFor([&] { return fs::exists(dir / "ended"); }, kLongPatience))
      << "the game did not end with its desktop";
}

}  // namespace
}  // namespace wmtest

// Without sway and its XWayland the suite reports itself skipped to CTest (code 77),
// listing its tests all the same so that they are known.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!::testing::GTEST_FLAG(list_tests)) {
    if (!OnPath("sway") || !OnPath("Xwayland")) {
      std::printf("sway or Xwayland is not installed: skipped\n");
      return 77;
    }
    // A user without privileges in a chroot may make no user namespace.
    ChildProcess probe(wmtest::InPrivateNetwork({"true"}));
    const std::optional<int> status = probe.WaitForExit(kLongPatience);
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
      std::printf("no network namespace of the test's own (%s): skipped\n", probe.Errors().c_str());
      return 77;
    }
  }
  return RUN_ALL_TESTS();
}
