// Start-up over a slow link: the game and peer programs started on the current
// X display (a private Xvfb) directly and through proxies that hold every byte
// back, as `ssh -X` to a distant machine would, each timed to its first complete
// frame. Each round starts every program once at each link, so the load falls on
// all alike (Driver.h); ratios are to the first program in the same round and link.
//
// remote_startup_bench --rtt MS... [--rounds N] [--xwaits LIBRARY] NAME=COMMAND...
//   The first program is the reference; the goal is the second program's.
//   With --xwaits, each program's waits on the server up to its first frame are
//   counted too (tools/xwaits), in one more start of each.
//
// A program that waits on the server N times starts about N round trips later
// over the link than directly, so the difference over the round trip estimates
// the waits from the timing alone; the count says it exactly.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DelayProxy.h"
#include "Driver.h"
#include "FirstFrame.h"
#include "ServerWaits.h"
#include "Summary.h"

namespace {

// The goal for the second program, as a multiple of the reference's frame over
// the first link given.
constexpr double kFrameGoal = 0.8;

struct Link {
  int rttMs;                         // 0: straight to the server
  std::unique_ptr<DelayProxy> proxy;
  Figures frames;
};

}  // namespace

int main(int argc, char** argv) {
  const Arguments args(
      argc, argv,
      {.text = "--rtt MS [--rtt MS...] [--rounds N] [--xwaits LIBRARY] "
               "REFERENCE=COMMAND SUBJECT=COMMAND [NAME=COMMAND...], on DISPLAY=:N",
       .rounds = 5,
       .valued = {"--rtt", "--xwaits"},
       .flags = {},
       .programs = 2});
  const char* display = std::getenv("DISPLAY");
  if (args.Values("--rtt").empty() || display == nullptr) args.Fail();
  const int rounds = args.Rounds();
  const std::vector<Program>& programs = args.Programs();
  const std::vector<std::string>& xwaits = args.Values("--xwaits");

  ScreenWatch screen;
  std::vector<Link> links;
  links.push_back({0, nullptr, {}});
  for (const std::string& rtt : args.Values("--rtt"))
    links.push_back({std::atoi(rtt.c_str()),
                     std::make_unique<DelayProxy>(
                         display, std::chrono::microseconds(std::atoi(rtt.c_str()) * 500)),
                     {}});

  const Machine machine;
  const auto starts = RunRounds<Start>(
      programs, rounds, true, links.size(), [&](const Program& program, std::size_t way) {
        const Link& link = links[way];
        return TimeStart(
            screen, program.argv, false,
            link.proxy ? Environment{{"DISPLAY", link.proxy->Display()}} : Environment{});
      });
  for (std::size_t way = 0; way < links.size(); ++way)
    Gather(
        links[way].frames, starts[way], [](const Start& s) { return s.frameMs; }, programs[0].name);
  std::vector<std::optional<int>> waits;
  for (const Program& program : programs)
    waits.push_back(xwaits.empty() ? std::nullopt
                                   : ServerWaits(screen, program.argv, xwaits.back()));

  const std::string& reference = programs[0].name;
  std::printf(
      "First complete frame from the exec: %d interleaved rounds; medians (min–max); ratios "
      "to %s in the same round and link. %s\n\n",
      rounds, reference.c_str(), machine.Said().c_str());
  std::printf("| program | local, ms |");
  for (std::size_t l = 1; l < links.size(); ++l)
    std::printf(" over %d ms RTT, ms | ÷ %s | waits implied |", links[l].rttMs, reference.c_str());
  std::printf(" waits counted |\n|---|---|");
  for (std::size_t l = 1; l < links.size(); ++l) std::printf("---|---|---|");
  std::printf("---|\n");
  for (std::size_t p = 0; p < programs.size(); ++p) {
    const std::string& name = programs[p].name;
    const Summary local = Summarize(links[0].frames.values[name]);
    std::printf("| %s | %s |", name.c_str(), Format(local, 1).c_str());
    for (std::size_t l = 1; l < links.size(); ++l) {
      const Summary remote = Summarize(links[l].frames.values[name]);
      std::printf(" %s | %s | %.0f |", Format(remote, 0).c_str(),
                  Format(Summarize(links[l].frames.ratios[name]), 2).c_str(),
                  remote.count > 0 && local.count > 0
                      ? (remote.median - local.median) / links[l].rttMs
                      : 0.0);
    }
    if (waits[p])
      std::printf(" %d |\n", *waits[p]);
    else
      std::printf(" — |\n");
  }

  const std::string& subject = programs[1].name;
  const Summary ratio = Summarize(links[1].frames.ratios[subject]);
  std::printf("\n");
  if (ratio.count > 0)
    std::printf("- first complete frame of %s over %d ms RTT: %.2f× %s (goal ≤ %.2f×): %s\n",
                subject.c_str(), links[1].rttMs, ratio.median, reference.c_str(), kFrameGoal,
                Verdict(ratio.median <= kFrameGoal).c_str());
  if (waits[0] && waits[1])
    std::printf("- waits on the server before the first frame: %s %d, %s %d (goal: fewer): %s\n",
                subject.c_str(), *waits[1], reference.c_str(), *waits[0],
                Verdict(*waits[1] < *waits[0]).c_str());
  return 0;
}
