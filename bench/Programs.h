#pragma once
// What the start-up benchmarks share: the programs named on their command line,
// the figures gathered round by round, and the machine's load.
#include <map>
#include <optional>
#include <string>
#include <vector>

struct Program {
  std::string name;
  std::vector<std::string> argv;
};

// NAME=COMMAND, the command split at spaces; nullopt for anything else.
std::optional<Program> ProgramFrom(const std::string& arg);

// Each program's values, and the ratios of each to the reference's in its round.
struct Figures {
  std::map<std::string, std::vector<double>> values, ratios;
  void Add(const std::string& name, double value, std::optional<double> reference);
};

// The one-minute load average, as /proc/loadavg gives it.
std::string LoadAverage();

inline std::string Verdict(bool met) { return met ? "met" : "not met"; }
