// Start-up and peak memory of the game beside peer programs, on the current X
// display (a private Xvfb), in interleaved rounds (Driver.h); each ratio is taken
// to the first program's figure in the same round.
//
// startup_bench [--rounds N] [--memory-rounds N] [--trace] NAME=COMMAND...
//   The first program is the reference; the goal is the second program's.
//
// Each start is timed from the exec to the first top-level window being mapped,
// and to the first complete frame: the last change to the screen before 300 ms of
// stillness (and, in the same start, before 400 ms, the end an outside measure takes). The CPU time
// the program had used by then is read from the kernel, as a figure the load of the machine barely
// moves. A memory round runs each program under GNU time, shows its window for a second, closes it,
// and reads the peak resident set size.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Driver.h"
#include "FirstFrame.h"
#include "Summary.h"

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

constexpr auto kShown = 1s;
// The goal, as a multiple of the reference program's figure.
constexpr double kFrameGoal = 1.25;

std::optional<double> PeakResidentMiB(ScreenWatch& screen, const Program& program, bool trace) {
  char report[] = "/tmp/startup_bench.XXXXXX";
  const int file = mkstemp(report);
  if (file < 0) return std::nullopt;
  close(file);
  std::vector<std::string> argv{"time", "-v", "-o", report};
  argv.insert(argv.end(), program.argv.begin(), program.argv.end());
  std::optional<double> peak;
  if (auto shown = StartAndMap(screen, argv, trace)) {
    screen.SettleFor(kShown, shown->window.at + kShown);
    CloseAndSettle(screen, *shown);
    std::ifstream lines(report);
    for (std::string line; std::getline(lines, line);)
      if (const auto at = line.find("Maximum resident set size (kbytes):"); at != std::string::npos)
        peak = std::atof(line.c_str() + line.find(':', at) + 1) / 1024;
  }
  unlink(report);
  return peak;
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments args(argc, argv,
                       {.text = "[--rounds N] [--memory-rounds N] [--trace] REFERENCE=COMMAND "
                                "SUBJECT=COMMAND [NAME=COMMAND...]",
                        .rounds = 25,
                        .valued = {"--memory-rounds"},
                        .flags = {"--trace"},
                        .programs = 2});
  const int rounds = args.Rounds(), memoryRounds = args.Number("--memory-rounds", 5);
  const bool trace = args.Flag("--trace");
  const std::vector<Program>& programs = args.Programs();
  const std::string& reference = programs[0].name;

  ScreenWatch screen(trace);
  const Machine machine;
  const auto starts =
      RunRounds<Start>(programs, rounds, true, 1, [&](const Program& program, std::size_t) {
        return TimeStart(screen, program.argv, trace);
      })[0];
  const auto peaks =
      RunRounds<double>(programs, memoryRounds, false, 1, [&](const Program& program, std::size_t) {
        return PeakResidentMiB(screen, program, trace);
      })[0];
  Figures mapped, frame, stillerFrame, cpu, memory;
  Gather(mapped, starts, [](const Start& s) { return s.mappedMs; });
  Gather(
      frame, starts, [](const Start& s) { return s.frameMs; }, reference);
  Gather(
      stillerFrame, starts, [](const Start& s) { return s.stillerFrameMs; }, reference);
  Gather(cpu, starts, [](const Start& s) { return s.cpuMs; });
  Gather(
      memory, peaks, [](double peak) { return peak; }, reference);

  std::printf(
      "Start-up: %d interleaved rounds, memory: %d; medians (min–max); ratios to %s in "
      "the same round. %s\n\n",
      rounds, memoryRounds, reference.c_str(), machine.Said().c_str());
  std::printf(
      "| program | window mapped, ms | first complete frame, ms | frame ÷ %s | CPU by "
      "then, ms | peak RSS, MiB | RSS ÷ %s | frame by 400 ms still, ms | ÷ %s |\n"
      "|---|---|---|---|---|---|---|---|---|\n",
      programs[0].name.c_str(), programs[0].name.c_str(), programs[0].name.c_str());
  for (const Program& program : programs) {
    const std::string& name = program.name;
    std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", name.c_str(),
                Format(Summarize(mapped.values[name]), 1).c_str(),
                Format(Summarize(frame.values[name]), 1).c_str(),
                Format(Summarize(frame.ratios[name]), 2).c_str(),
                Format(Summarize(cpu.values[name]), 1).c_str(),
                Format(Summarize(memory.values[name]), 1).c_str(),
                Format(Summarize(memory.ratios[name]), 2).c_str(),
                Format(Summarize(stillerFrame.values[name]), 1).c_str(),
                Format(Summarize(stillerFrame.ratios[name]), 2).c_str());
  }

  const std::string& subject = programs[1].name;
  const Summary frameRatio = Summarize(frame.ratios[subject]);
  std::printf("\n");
  if (frameRatio.count > 0)
    std::printf("- first complete frame of %s: %.2f× %s (goal ≤ %.2f×): %s\n", subject.c_str(),
                frameRatio.median, programs[0].name.c_str(), kFrameGoal,
                Verdict(frameRatio.median <= kFrameGoal).c_str());
  return 0;
}
