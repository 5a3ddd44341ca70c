#include "vcl/Desktop.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace vcl {
namespace {
// Found on first use, so that static objects may use it whatever the order of
// their initialisation.
Desktop* current = nullptr;
}  // namespace

// No printf: it would bring its formatting into every program, a few kilobytes
// that each visit of the web page would fetch.
void Desktop::ReportFailure(const std::string& what) {
  std::fputs((ProgramFileName() + ": " + what + "\n").c_str(), stderr);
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
