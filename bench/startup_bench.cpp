// Start-up and peak memory of the game beside peer programs, on the current X
// display (a private Xvfb). Each round starts every program once, in the order
// given, so the machine's load falls on all of them alike, and each ratio is
// taken to the first program's figure in the same round.
//
// startup_bench [--rounds N] [--memory-rounds N] [--trace] NAME=COMMAND...
//   The first program is the reference; the goal is the second program's.
//
// Each start is timed from the exec to the first top-level window being mapped,
// and to the first complete frame: the last change to the screen before 300 ms of
// stillness (and, in the same start, before 400 ms, the end an outside measure takes). The CPU time the program had used by then is read from the kernel,
// as a figure the load of the machine barely moves. A memory round runs each
// program under GNU time, shows its window for a second, closes it, and reads the
// peak resident set size.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FirstFrame.h"
#include "Programs.h"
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
  int rounds = 25, memoryRounds = 5;
  bool trace = false;
  std::vector<Program> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc)
      rounds = std::atoi(argv[++i]);
    else if (arg == "--memory-rounds" && i + 1 < argc)
      memoryRounds = std::atoi(argv[++i]);
    else if (arg == "--trace")
      trace = true;
    else if (auto program = ProgramFrom(arg))
      programs.push_back(std::move(*program));
  }
  if (programs.size() < 2 || rounds < 1) {
    std::fprintf(stderr,
                 "usage: %s [--rounds N] [--memory-rounds N] [--trace] REFERENCE=COMMAND "
                 "SUBJECT=COMMAND [NAME=COMMAND...]\n",
                 argv[0]);
    return 2;
  }

  ScreenWatch screen(trace);
  const std::string loadBefore = LoadAverage();
  // One untimed start each, so every program finds its files in the page cache.
  for (const Program& program : programs) TimeStart(screen, program.argv, trace);

  Figures mapped, frame, stillerFrame, cpu, memory;
  for (int round = 0; round < rounds; ++round) {
    std::map<std::string, Start> starts;
    for (const Program& program : programs)
      if (const auto start = TimeStart(screen, program.argv, trace)) starts[program.name] = *start;
    const auto reference = starts.find(programs[0].name);
    for (const auto& [name, start] : starts) {
      mapped.Add(name, start.mappedMs, std::nullopt);
      frame.Add(
          name, start.frameMs,
          reference != starts.end() ? std::optional(reference->second.frameMs) : std::nullopt);
      stillerFrame.Add(name, start.stillerFrameMs,
                       reference != starts.end() ? std::optional(reference->second.stillerFrameMs)
                                                 : std::nullopt);
      cpu.Add(name, start.cpuMs, std::nullopt);
    }
  }
  for (int round = 0; round < memoryRounds; ++round) {
    std::map<std::string, double> peaks;
    for (const Program& program : programs)
      if (const auto peak = PeakResidentMiB(screen, program, trace)) peaks[program.name] = *peak;
    const auto reference = peaks.find(programs[0].name);
    for (const auto& [name, peak] : peaks)
      memory.Add(name, peak,
                 reference != peaks.end() ? std::optional(reference->second) : std::nullopt);
  }

  std::printf(
      "Start-up: %d interleaved rounds, memory: %d; medians (min–max); ratios to %s in "
      "the same round. Load average %s before, %s after, on %ld CPUs.\n\n",
      rounds, memoryRounds, programs[0].name.c_str(), loadBefore.c_str(), LoadAverage().c_str(),
      sysconf(_SC_NPROCESSORS_ONLN));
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
