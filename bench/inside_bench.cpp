// The game's own work, without a display: a move and a new game through the
// layer's controls, and building the window from its design.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <vector>

#include "support/StandInDesktop.h"
#include "ui/MainForm.h"
#include "vcl/Application.h"
#include "vcl/Random.h"

namespace {

// No display: beeps and boxes go nowhere, so only the game and the layer are timed.
struct Game {
  StandInDesktop desktop;
  vcl::TApplication application;
  Game() {
    application.CreateForm(Form1);
    vcl::RandSeed = 20240607;  // the same deal on every run
    Form1->Button1Click(Form1->BtUj);
  }
};

void Move(benchmark::State& state) {
  Game game;
  const std::array<vcl::TButton*, 9> tiles = Form1->Tiles();
  // Every tile in turn, so the moves turn as many tiles as dealt masks do on average;
  // from this deal the cycle never reaches a win.
  int next = 0;
  for (auto _ : state) {
    Form1->Button1Click(tiles[next]);
    next = next == 8 ? 0 : next + 1;
  }
}
BENCHMARK(Move);

void NewGame(benchmark::State& state) {
  Game game;
  for (auto _ : state) Form1->Button1Click(Form1->BtUj);
}
BENCHMARK(NewGame);

void CreateForm(benchmark::State& state) {
  StandInDesktop desktop;
  for (auto _ : state) {
    vcl::TApplication application;
    application.CreateForm(Form1);
    benchmark::DoNotOptimize(Form1);
  }
}
BENCHMARK(CreateForm);

// Google Benchmark's own table, then the goal for a move.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  GoalReporter() : ConsoleReporter(OO_Tabular) {}

  double moveNs = -1;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.benchmark_name() == "Move" && run.run_type == Run::RT_Iteration)
        moveNs = run.GetAdjustedCPUTime() *
                 benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                 benchmark::GetTimeUnitMultiplier(run.time_unit);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.moveNs >= 0)
    std::printf("\n- one move: %.0f ns (goal ≤ 1000 ns): %s\n", reporter.moveNs,
                reporter.moveNs <= 1000 ? "met" : "not met");
  benchmark::Shutdown();
  return 0;
}
