// The live game under the window manager that the test started, one check a run:
//   wm_checks frame     the window has a frame and never gets below its minimum size
//   wm_checks maximise  maximised, every button floats and tiles turn about the moved centres
//   wm_checks win       the win's message box is modal and centred on the screen
//   wm_checks bounds    the designed outer bounds and minimum are the frame's, and read back so
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "soak/Driver.h"

namespace {

bool Frame(soak::Driver& driver) {
  x11test::XSession& x = driver.X();
  const x11test::WindowId window = driver.Window();
  const auto extents = x.look.FrameExtents(window);
  if (!x.look.Reparented(window) || !extents || (*extents)[2] <= 0) {
    std::fprintf(stderr, "the window has no frame\n");
    return false;
  }
  const int minWidth = Form1->Constraints.MinWidth - (Form1->Width - Form1->ClientWidth());
  const int minHeight = Form1->Constraints.MinHeight - (Form1->Height - Form1->ClientHeight());
  x.WatchSizes(window);
  bool ok = true;
  const struct {
    const char* how;
    int width, height;
  } requests[] = {
      {"XResizeWindow", 200, 100},
      {"_NET_MOVERESIZE_WINDOW", 100, 50},
      {"XResizeWindow", minWidth - 1, minHeight - 1},
      {"_NET_MOVERESIZE_WINDOW", minWidth - 1, minHeight + 100},
  };
  int fence = 0;
  for (const auto& request : requests) {
    if (std::string(request.how) == "XResizeWindow")
      x.wm.Resize(window, request.width, request.height);
    else
      x.wm.AskSize(window, request.width, request.height);
    // The window manager takes requests in order: once a later, allowed size has
    // come through, the one before it has been dealt with.
    ok &= driver.Resize(minWidth + 50 + fence++, minHeight + 50);
    for (const auto& [width, height] : x.SizesSeen())
      if (width < minWidth || height < minHeight) {
        std::fprintf(stderr, "%s to %dx%d left the inside %dx%d, below %dx%d\n", request.how,
                     request.width, request.height, width, height, minWidth, minHeight);
        ok = false;
      }
  }
  return ok;
}

// The window with its frame, as the window manager reports them.
vcl::Bounds Outer(x11test::XSession& x, x11test::WindowId window) {
  const vcl::Bounds inside = x.look.Geometry(window);
  const auto frame = x.look.FrameExtents(window).value_or(std::array<long, 4>{});
  return {inside.left - static_cast<int>(frame[0]), inside.top - static_cast<int>(frame[2]),
          inside.width + static_cast<int>(frame[0] + frame[1]),
          inside.height + static_cast<int>(frame[2] + frame[3])};
}

bool Same(const char* what, const vcl::Bounds& seen, const vcl::Bounds& wanted) {
  if (seen.left == wanted.left && seen.top == wanted.top && seen.width == wanted.width &&
      seen.height == wanted.height)
    return true;
  std::fprintf(stderr, "%s: %dx%d at (%d, %d), not %dx%d at (%d, %d)\n", what, seen.width,
               seen.height, seen.left, seen.top, wanted.width, wanted.height, wanted.left, wanted.top);
  return false;
}

vcl::Bounds FormBounds() { return {Form1->Left, Form1->Top, Form1->Width, Form1->Height}; }

bool Bounds(soak::Driver& driver) {
  x11test::XSession& x = driver.X();
  const x11test::WindowId window = driver.Window();
  const auto frame = x.look.FrameExtents(window);
  if (!frame || (*frame)[2] <= 0) {
    std::fprintf(stderr, "the window has no frame\n");
    return false;
  }
  const vcl::Bounds designed{199, 139, 415, 315};
  bool ok = Same("the frame as first shown", Outer(x, window), designed);
  ok &= Same("the form's bounds as first shown", FormBounds(), designed);
  const auto min = x.look.NormalHints(window).min;
  const vcl::Bounds minimum{0, 0, min ? min->first + static_cast<int>((*frame)[0] + (*frame)[1]) : 0,
                           min ? min->second + static_cast<int>((*frame)[2] + (*frame)[3]) : 0};
  ok &= Same("the smallest outer size", minimum, {0, 0, 415, 315});

  ok &= driver.Resize(500, 400);
  ok &= Same("the form's bounds after a resize", FormBounds(), Outer(x, window));
  ok &= driver.Move(320, 260);
  ok &= Same("the form's bounds after a move", FormBounds(), Outer(x, window));
  return ok;
}

bool Maximise(soak::Driver& driver) {
  if (!driver.Maximise()) return false;
  const vcl::Bounds client = driver.Client();
  if (client.width < driver.X().ScreenWidth() / 2 || client.height < driver.X().ScreenHeight() / 2) {
    std::fprintf(stderr, "maximised, the inside is only %dx%d\n", client.width, client.height);
    return false;
  }
  for (std::size_t tile = 0; tile < 9; ++tile)
    for (int twice = 0; twice < 2; ++twice)
      if (!driver.ClickOwn(tile)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 2 ? argv[1] : "";
  if (mode != "frame" && mode != "maximise" && mode != "win" && mode != "bounds") {
    std::fprintf(stderr, "usage: %s frame|maximise|win|bounds\n", argv[0]);
    return 2;
  }
  try {
    // Where a click on the main window lands while the box is open; a click the
    // game takes there is a click inside the winning one, which the driver reports.
    std::atomic<int> clickX = 0, clickY = 0;
    soak::Driver driver([&](x11test::XSession& x) { x.user.ClickOnScreen(clickX, clickY); });
    bool ok = true;
    if (mode == "frame") ok = Frame(driver);
    if (mode == "maximise") ok = Maximise(driver);
    if (mode == "bounds") ok = Bounds(driver);
    if (mode == "win") {
      const vcl::Bounds tile = driver.Now().bounds[4];
      clickX = driver.Client().left + CentreX(tile);
      clickY = driver.Client().top + CentreY(tile);
      ok = driver.PlayToWin();
      for (const soak::SeenBox& box : driver.LastBoxes())
        std::printf("box %dx%d at (%d, %d) on %dx%d\n", box.bounds.width, box.bounds.height,
                    box.bounds.left, box.bounds.top, box.screenWidth, box.screenHeight);
    }
    ok = ok && driver.Close();
    for (const std::string& failure : driver.Failures())
      std::fprintf(stderr, "%s\n", failure.c_str());
    return ok && driver.Failures().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return EXIT_FAILURE;
  }
}
