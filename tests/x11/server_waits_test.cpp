// The game's waits on the X server from its exec to its first frame, counted by
// tools/xwaits. The count is the same on every run, so it is held to a budget: a
// change that adds round trips to the start fails here rather than on a slow
// link. Over a link of 20 ms each wait costs 20 ms.
#include <FL/Enumerations.H>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "support/ChildProcess.h"
#include "x11/DesignedLayout.h"
#include "x11/Shapes.h"
#include "x11/XSession.h"

namespace x11test {
namespace {

// With no window manager: the connection set-up; five as Xlib opens the display
// (BIG-REQUESTS, the resource database, XKEYBOARD); FLTK's atoms, together; the
// look for an input method server; six for FLTK's extensions (XFIXES, RANDR);
// three for the screen layout (XINERAMA); two for anti-aliased text (RENDER).
// The questions about a window manager come back with those answers.
// FLTK 1.4 waits nine times more: as it opens the display, for the work area and
// the pointer (which set its scale); and seven as cairo, which draws for it, makes
// the window's surface: two extensions, MIT-SHM's version, four syncs.
constexpr int kBudget = FL_API_VERSION >= 10400 ? 28 : 19;

class CountedLog {
 public:
  CountedLog() {
    char name[] = "/tmp/zumbel-waits.XXXXXX";
    const int file = mkstemp(name);
    if (file >= 0) close(file);
    path_ = name;
  }
  ~CountedLog() { unlink(path_.c_str()); }
  const std::string& Path() const { return path_; }
  std::string Text() const {
    std::ifstream in(path_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  int Waits() const {
    const std::string text = Text();
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }

 private:
  std::string path_;
};

std::string WithoutAsanLinkCheck() {
  // The sanitized game must accept a library loaded ahead of its run-time.
  const char* options = std::getenv("ASAN_OPTIONS");
  return std::string(options != nullptr ? options : "") + ":verify_asan_link_order=0";
}

TEST(ServerWaits, FromExecToTheFirstFrameStayWithinTheBudget) {
  XSession x;
  x.Watch();
  // With no input method, FLTK tries again for one when the pointer enters its
  // window, a wait of its own; the start is counted with the pointer elsewhere.
  x.user.MovePointer(x.Root(), 0, 0);
  CountedLog log;
  ChildProcess game({ZUMBEL_BINARY}, {{"LD_PRELOAD", XWAITS_LIBRARY},
                                     {"XWAITS_LOG", log.Path()},
                                     {"ASAN_OPTIONS", WithoutAsanLinkCheck()}});
  ASSERT_TRUE(x.WaitUntil([&] { return x.MappedSince(0).has_value(); }, kStartPatience))
      << "no window was mapped within " << kStartPatience.count() / 1000
      << " s of the start; stderr: " << game.Errors();
  const WindowId window = *x.MappedSince(0);
  // Every wait before the frame is logged before the frame is drawn.
  ASSERT_TRUE(x.WaitUntil([&] { return ShapesOn(x.look.Capture(window)) == DesignedButtons(); }))
      << "the first frame never showed the designed buttons";
  EXPECT_LE(log.Waits(), kBudget) << "waits, with the request before each:\n" << log.Text();
  EXPECT_GT(log.Waits(), 0) << "nothing was counted: was xwaits loaded?";
}

}  // namespace
}  // namespace x11test
