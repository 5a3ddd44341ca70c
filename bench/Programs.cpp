/*
 * Parses NAME=COMMAND arguments, collects figures with their ratios, and reads the load average.
 */
#include "Programs.h"

#include <fstream>
#include <sstream>

std::optional<Program> ProgramFrom(const std::string& arg) {
  // Splits at the first '=', so "a=prog x=1" names "a" and runs "prog" with "x=1". Quotes have no
  // special meaning.
  const auto equals = arg.find('=');
  if (equals == std::string::npos) return std::nullopt;
  Program program{arg.substr(0, equals), {}};
  std::istringstream words(arg.substr(equals + 1));
  for (std::string word; words >> word;) program.argv.push_back(word);
  if (program.argv.empty()) return std::nullopt;
  return program;
}

void Figures::Add(const std::string& name, double value, std::optional<double> reference) {
  values[name].push_back(value);
  // Without a positive reference no ratio is stored, so `ratios` can hold fewer entries than
  // `values`.
  if (reference && *reference > 0) ratios[name].push_back(value / *reference);
}

std::string LoadAverage() {
  std::ifstream loadavg("/proc/loadavg");
  std::string one;
  loadavg >> one;
  return one;
}
