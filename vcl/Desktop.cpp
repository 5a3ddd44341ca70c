#include "vcl/Desktop.h"

#include <chrono>

namespace vcl {
namespace {
// Found on first use, so that static objects may use it whatever the order of
// their initialisation.
Desktop* current = nullptr;
}  // namespace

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
