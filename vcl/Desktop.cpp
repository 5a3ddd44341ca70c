#include "vcl/Desktop.h"

#include <chrono>
#include <cstdio>

namespace vcl {
namespace {
// Found on first use, so that static objects may use it whatever the order of
// their initialisation.
Desktop* current = nullptr;
}  // namespace

void Desktop::ReportFailure(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", ProgramFileName().c_str(), what.c_str());
}

std::uint32_t Desktop::MillisecondOfDay() {
  using namespace std::chrono;
  const auto now = system_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(now % days(1)).count());
}

Desktop& CurrentDesktop() {
  if (current == nullptr) current = &PlatformDesktop();
  return *current;
}

Desktop* UseDesktop(Desktop* desktop) {
  Desktop* replaced = &CurrentDesktop();
  current = desktop;
  return replaced;
}

}  // namespace vcl
