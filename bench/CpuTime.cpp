/*
 * Adds up the schedstat accounts of the threads listed under /proc for one process, turning
 * nanoseconds into milliseconds.
 */
#include "CpuTime.h"

#include <filesystem>
#include <fstream>
#include <string>

CpuTime CpuTimeOf(pid_t pid) {
  CpuTime total;
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  // With `error` passed, a process that is already gone gives an empty listing instead of an
  // exception.
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double running = 0, waiting = 0;
    // A thread can end between the listing and this read; it then adds nothing.
    if (schedstat >> running >> waiting) {
      total.runningMs += running / 1e6;
      total.waitingMs += waiting / 1e6;
    }
  }
  return total;
}
