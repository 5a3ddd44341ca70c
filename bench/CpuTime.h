#pragma once
// How long a running process has spent on a CPU and waiting for one, from the
// scheduler's own accounts in nanoseconds: steady under load, where wall-clock
// start-up times are not.
#include <sys/types.h>

struct CpuTime {
  double runningMs = 0;
  double waitingMs = 0;  // runnable but not running: the load the machine was under
};

// Summed over all the process's threads; zeros once it has ended.
CpuTime CpuTimeOf(pid_t pid);
