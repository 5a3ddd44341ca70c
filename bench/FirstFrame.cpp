/*
 * Times one start by recording the screen's reports from the first mapped window until the screen
 * is still, then working out the frame times from that record. The program is closed before the
 * next start, so its changes don't fall into the next measurement.
 */
#include "FirstFrame.h"

#include "CpuTime.h"

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

// The record runs to the longer stillness, so both limits can be judged from one start.
constexpr auto kStillness = 300ms;
constexpr auto kLongerStillness = 400ms;

double Ms(Clock::duration d) { return duration<double, std::milli>(d).count(); }

}  // namespace

void CloseAndSettle(ScreenWatch& screen, Shown& shown) {
  Close(screen.display(), shown.window.window, shown.program);
  // The root's repaint where the window was belongs to no one's start.
  screen.SettleFor(100ms, Clock::now() + 1s);
}

std::optional<Start> TimeStart(ScreenWatch& screen, const std::vector<std::string>& argv,
                               bool keepOutput, const Environment& environment,
                               void (*atFrame)(pid_t, void*), void* context) {
  auto shown = StartAndMap(screen, argv, keepOutput, environment);
  if (!shown) return std::nullopt;
  const auto reports = screen.ReportsUntilStill(kLongerStillness, shown->window.at + 10s);
  // With changes 50 and 400 ms after mapping, the 350 ms gap ends the frame at 50 here, but at 400
  // under the longer limit. If nothing was drawn after mapping, the mapping itself counts.
  const auto frame =
      LastChangeBeforeStill(reports, shown->window.at, kStillness).value_or(shown->window.at);
  const auto stillerFrame = LastChangeBeforeStill(reports, shown->window.at, kLongerStillness)
                                .value_or(shown->window.at);
  // Read while the program still runs, as its accounts in /proc vanish with it.
  const CpuTime cpu = CpuTimeOf(shown->program.Pid());
  if (atFrame != nullptr) atFrame(shown->program.Pid(), context);
  CloseAndSettle(screen, *shown);
  const auto exec = shown->program.StartedAt();
  return Start{Ms(shown->window.at - exec), Ms(frame - exec), cpu.runningMs,
               Ms(stillerFrame - exec)};
}
