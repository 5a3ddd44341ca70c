#pragma once
// Medians with their spread, as the tables print them.
#include <string>
#include <vector>

struct Summary {
  double median = 0, min = 0, max = 0;
  std::size_t count = 0;
};

// Of the values present; count 0 when there are none.
Summary Summarize(std::vector<double> values);

// "12.3 (10.1–15.0)", or "—" for no values.
std::string Format(const Summary& summary, int decimals);
