/*
 * Sorts the values to read median, minimum and maximum by position, and formats them as text.
 */
#include "Summary.h"

#include <algorithm>
#include <cstdio>

Summary Summarize(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // An even count averages the middle two: 1, 2, 3, 10 gives 2.5.
  const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back(), n};
}

std::string Format(const Summary& summary, int decimals) {
  if (summary.count == 0) return "—";
  char text[96];
  std::snprintf(text, sizeof text, "%.*f (%.*f–%.*f)", decimals, summary.median, decimals,
                summary.min, decimals, summary.max);
  return text;
}
