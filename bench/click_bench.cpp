// Response and memory of the game under clicks: starts it on the current X
// display and clicks one point of its window with XTest. First one click at a
// time, each timed from the press to the first change on the screen and let to
// settle before the next; then a long run of clicks, with the game's resident
// set read from /proc before and after.
//
// click_bench --at X,Y [--samples N] [--clicks N] -- program [args...]
//   --at  the point to click, in the window's client coordinates
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Driver.h"
#include "ScreenWatch.h"
#include "StartAndMap.h"
#include "Summary.h"

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

constexpr double kLatencyGoalMs = 1.5;
constexpr long kGrowthGoalKiB = 256;
// Clicks sent at once. The next batch waits until the game has beeped for every
// one of them, so no more than a batch is ever queued, as no player could queue
// more: thousands of queued events would cost Xlib memory of its own.
constexpr long kBatch = 20;

// The whole resident set, and the part of it that is the program's own memory
// rather than pages of its files: a leak grows the latter.
struct Resident {
  long totalKiB = -1, anonymousKiB = -1;
};

Resident ResidentOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  Resident resident;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) resident.totalKiB = std::atol(line.c_str() + 6);
    if (line.rfind("RssAnon:", 0) == 0) resident.anonymousKiB = std::atol(line.c_str() + 8);
  }
  return resident;
}

void Click(Display* display) {
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
}

// The server's reports as the clicks need them. Every move of the game ends with
// a beep, so the bells count the clicks it has handled. A second window would be
// the win message, which clicking one tile over and over does not bring: it, or a
// game that stops answering, ends the run, and `failure` says which.
class Watch {
 public:
  explicit Watch(ScreenWatch& screen) : screen_(screen) {}

  long bells = 0;
  std::string failure;

  // When the screen next changed.
  std::optional<Clock::time_point> NextChange(Clock::duration wait) {
    const auto deadline = Clock::now() + wait;
    while (const auto seen = Next(deadline))
      if (seen->kind == Seen::Damaged) return seen->at;
    Fail("no redraw came");
    return std::nullopt;
  }

  bool BellsReach(long count, Clock::duration wait) {
    const auto deadline = Clock::now() + wait;
    while (bells < count)
      if (!Next(deadline)) return Fail("clicks went unanswered");
    return true;
  }

  // Takes reports until none came for `quiet`.
  bool Settle(Clock::duration quiet) {
    auto last = Clock::now();
    while (const auto seen = Next(last + quiet)) last = seen->at;
    return failure.empty();
  }

 private:
  std::optional<Seen> Next(Clock::time_point deadline) {
    if (!failure.empty()) return std::nullopt;
    const auto seen = screen_.Next(deadline);
    if (seen && seen->kind == Seen::Mapped) {
      Fail("a second window appeared");
      return std::nullopt;
    }
    if (seen && seen->kind == Seen::Rang) ++bells;
    return seen;
  }

  bool Fail(const char* what) {
    if (failure.empty()) failure = what;
    return false;
  }

  ScreenWatch& screen_;
};

}  // namespace

int main(int argc, char** argv) {
  const Arguments args(argc, argv,
                       {.text = "--at X,Y [--samples N] [--clicks N] -- program [args...]",
                        .rounds = 1,
                        .valued = {"--at", "--samples", "--clicks"},
                        .flags = {},
                        .programs = 0,
                        .command = true});
  int atX = -1, atY = -1;
  const std::vector<std::string>& at = args.Values("--at");
  if (at.empty() || std::sscanf(at.back().c_str(), "%d,%d", &atX, &atY) != 2 || atX < 0 || atY < 0)
    args.Fail();
  const int samples = args.Number("--samples", 50);
  const long clicks = args.Number("--clicks", 100000);
  if (samples < 1) args.Fail();
  const std::vector<std::string>& command = args.Command();

  ScreenWatch screen;
  Display* display = screen.display();
  auto shown = StartAndMap(screen, command, false);
  if (!shown) return 1;
  Watch watch(screen);
  // Clicks start once the first frame is complete, however slow it is to come.
  watch.NextChange(10s);
  watch.Settle(300ms);

  int rootX = 0, rootY = 0;
  Window child;
  XTranslateCoordinates(display, shown->window.window, DefaultRootWindow(display), atX, atY, &rootX,
                        &rootY, &child);
  XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
  XFlush(display);
  watch.Settle(100ms);

  std::vector<double> latencies;
  for (int i = 0; i < samples && watch.failure.empty(); ++i) {
    const auto pressed = Clock::now();
    Click(display);
    XFlush(display);
    if (const auto drawn = watch.NextChange(1s))
      latencies.push_back(duration<double, std::milli>(*drawn - pressed).count());
    // The whole redraw is over before the next click, so samples don't overlap.
    watch.Settle(30ms);
  }

  const Resident before = ResidentOf(shown->program.Pid());
  const long bellsBefore = watch.bells;
  const auto started = Clock::now();
  for (long done = 0; done < clicks && watch.failure.empty(); done += kBatch) {
    const long upTo = std::min(done + kBatch, clicks);
    for (long i = done; i < upTo; ++i) Click(display);
    XFlush(display);
    watch.BellsReach(bellsBefore + upTo, 5s);
  }
  watch.Settle(300ms);
  const double seconds = duration<double>(Clock::now() - started).count();
  const Resident after = ResidentOf(shown->program.Pid());
  Close(display, shown->window.window, shown->program);
  if (!watch.failure.empty()) {
    std::fprintf(stderr, "stopped: %s; run it again\n", watch.failure.c_str());
    return 1;
  }

  const Summary latency = Summarize(latencies);
  const long growth = after.totalKiB - before.totalKiB;
  std::printf("Clicks with XTest at (%d,%d) of %s's window.\n\n| figure | value |\n|---|---|\n",
              atX, atY, command[0].c_str());
  std::printf("| click → first redraw, ms, %zu clicks one at a time: median (min–max) | %s |\n",
              latency.count, Format(latency, 2).c_str());
  std::printf("| resident set after those clicks, KiB (anonymous part) | %ld (%ld) |\n",
              before.totalKiB, before.anonymousKiB);
  std::printf(
      "| after %ld more clicks, each answered with a beep (%.0f s), KiB (anonymous "
      "part) | %ld (%ld) |\n\n",
      clicks, seconds, after.totalKiB, after.anonymousKiB);
  std::printf("- click → first redraw: %.2f ms (goal ≤ %.1f ms): %s\n", latency.median,
              kLatencyGoalMs, latency.median <= kLatencyGoalMs ? "met" : "not met");
  std::printf(
      "- RSS growth over %ld clicks: %+ld KiB, %+ld KiB of it anonymous (goal < %ld "
      "KiB): %s\n",
      clicks, growth, after.anonymousKiB - before.anonymousKiB, kGrowthGoalKiB,
      growth < kGrowthGoalKiB ? "met" : "not met");
  return 0;
}
