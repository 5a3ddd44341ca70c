// Start-up of Windows programs under Wine, beside each other, on the current X
// display, with one Wine server already up for them all (scripts/bench starts
// both), in interleaved rounds (Driver.h); each program's figures are divided by
// each reference program's in the same round.
//
// wine_startup_bench [--rounds N] [--trace] [--goal NAME=RATIO]... NAME=COMMAND...
//   --goal: NAME is a reference; the first program's first complete frame is to
//   be at most RATIO times NAME's.
//
// Each start is timed from the exec of the command to the first top-level window
// being viewable with a title, and to its first complete frame: the last change to
// the screen before 300 ms of stillness after its first drawing (and before 400 ms,
// in the same start).
// Wine with no window manager frames its windows itself and maps them
// override-redirect, so those count as top-level windows here.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CpuTime.h"
#include "Driver.h"
#include "FirstFrame.h"
#include "Summary.h"

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

struct WineStart {
  double titledMs, frameMs, stillerFrameMs, cpuMs;
};

double Ms(Clock::duration d) { return duration<double, std::milli>(d).count(); }

std::optional<WineStart> TimeWineStart(ScreenWatch& screen, const std::vector<std::string>& argv,
                                       bool trace) {
  ChildProcess program = Launch(argv, trace);
  const auto exec = program.StartedAt();
  screen.TimeFrom(exec);
  std::optional<Seen> window;
  std::optional<Clock::time_point> titled;
  while (!titled) {
    const auto seen = screen.Next(exec + 20s);
    if (!seen) {
      std::fprintf(stderr, "%s showed no titled window within 20 s\n", argv.back().c_str());
      return std::nullopt;
    }
    if (seen->kind == Seen::Mapped && !window) {
      window = seen;
      // The title may come after the map; watched first, so no change is missed.
      screen.WatchTitle(window->window);
      if (!screen.TitleOf(window->window).empty()) titled = seen->at;
    } else if (seen->kind == Seen::Retitled && window && seen->window == window->window &&
               !screen.TitleOf(window->window).empty()) {
      titled = seen->at;
    }
  }
  // Wine may draw well after the map on a loaded machine, so the stillness is
  // counted from its first drawing, not from the map.
  std::optional<Clock::time_point> drawn;
  while (!drawn) {
    const auto seen = screen.Next(*titled + 10s);
    if (!seen) break;
    if (seen->kind == Seen::Damaged) drawn = seen->at;
  }
  const auto start = drawn.value_or(*titled);
  const auto reports = screen.ReportsUntilStill(400ms, start + 10s);
  const auto frame = LastChangeBeforeStill(reports, start, 300ms).value_or(start);
  const auto stillerFrame = LastChangeBeforeStill(reports, start, 400ms).value_or(start);
  const CpuTime cpu = CpuTimeOf(program.Pid());
  Shown shown{std::move(program), *window};
  CloseAndSettle(screen, shown);
  return WineStart{Ms(*titled - exec), Ms(frame - exec), Ms(stillerFrame - exec), cpu.runningMs};
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments args(argc, argv,
                       {.text = "[--rounds N] [--trace] [--goal NAME=RATIO]... SUBJECT=COMMAND "
                                "NAME=COMMAND...",
                        .rounds = 15,
                        .valued = {"--goal"},
                        .flags = {"--trace"},
                        .programs = 2});
  const int rounds = args.Rounds();
  const bool trace = args.Flag("--trace");
  const std::vector<Program>& programs = args.Programs();
  std::map<std::string, double> goals;
  for (const std::string& goal : args.Values("--goal")) {
    const auto equals = goal.find('=');
    if (equals == std::string::npos) args.Fail();
    goals[goal.substr(0, equals)] = std::atof(goal.c_str() + equals + 1);
  }

  ScreenWatch screen(trace);
  screen.CountOverrideRedirect();
  const Machine machine;
  // The untimed start is also Wine's own first loading of each program.
  const auto starts =
      RunRounds<WineStart>(programs, rounds, true, 1, [&](const Program& program, std::size_t) {
        return TimeWineStart(screen, program.argv, trace);
      })[0];

  const std::string& subject = programs[0].name;
  Figures titled, frame, stillerFrame, cpu;
  Gather(titled, starts, [](const WineStart& s) { return s.titledMs; });
  Gather(frame, starts, [](const WineStart& s) { return s.frameMs; });
  Gather(stillerFrame, starts, [](const WineStart& s) { return s.stillerFrameMs; });
  Gather(cpu, starts, [](const WineStart& s) { return s.cpuMs; });
  // Each program's figures over each reference's, in the same round.
  std::map<std::string, std::map<std::string, Figures>> over;
  for (const auto& [reference, goal] : goals) {
    Figures titledOver, frameOver, stillerOver;
    Gather(
        titledOver, starts, [](const WineStart& s) { return s.titledMs; }, reference);
    Gather(
        frameOver, starts, [](const WineStart& s) { return s.frameMs; }, reference);
    Gather(
        stillerOver, starts, [](const WineStart& s) { return s.stillerFrameMs; }, reference);
    for (const Program& program : programs) {
      if (goals.contains(program.name)) continue;
      Figures& ratios = over[program.name][reference];
      ratios.ratios["titled"] = titledOver.ratios[program.name];
      ratios.ratios["frame"] = frameOver.ratios[program.name];
      ratios.ratios["stiller"] = stillerOver.ratios[program.name];
    }
  }

  std::printf("Under Wine: %d interleaved rounds; medians (min–max). %s\n\n", rounds,
              machine.Said().c_str());
  std::printf(
      "| program | viewable with its title, ms | first complete frame, ms | frame by 400 ms "
      "still, ms | CPU by then, ms |\n|---|---|---|---|---|\n");
  for (const Program& program : programs) {
    const std::string& name = program.name;
    std::printf("| %s | %s | %s | %s | %s |\n", name.c_str(),
                Format(Summarize(titled.values[name]), 1).c_str(),
                Format(Summarize(frame.values[name]), 1).c_str(),
                Format(Summarize(stillerFrame.values[name]), 1).c_str(),
                Format(Summarize(cpu.values[name]), 1).c_str());
  }
  std::printf(
      "\n| program | ÷ | viewable with its title | first complete frame | frame by 400 ms "
      "still |\n|---|---|---|---|---|\n");
  for (const Program& program : programs) {
    if (goals.contains(program.name)) continue;
    for (const auto& [reference, goal] : goals) {
      Figures& ratios = over[program.name][reference];
      std::printf("| %s | %s | %s | %s | %s |\n", program.name.c_str(), reference.c_str(),
                  Format(Summarize(ratios.ratios["titled"]), 2).c_str(),
                  Format(Summarize(ratios.ratios["frame"]), 2).c_str(),
                  Format(Summarize(ratios.ratios["stiller"]), 2).c_str());
    }
  }
  std::printf("\n");
  for (const auto& [name, goal] : goals) {
    const Summary ratio = Summarize(over[subject][name].ratios["frame"]);
    if (ratio.count > 0)
      std::printf("- first complete frame of %s: %.2f× %s (goal ≤ %.2f×): %s\n", subject.c_str(),
                  ratio.median, name.c_str(), goal, Verdict(ratio.median <= goal).c_str());
  }
  return 0;
}
