// Runs of one figure reduced to their minimum, median and maximum, and the line that the bench
// script reads them from.
#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace yaro::bench {

struct Summary {
  std::vector<double> values;  // every run, ascending
  double min = 0;
  double median = 0;
  double max = 0;
};

inline Summary Summarize(std::vector<double> values) {
  if (values.empty()) {
    throw std::invalid_argument("no runs");
  }
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {values, values.front(), median, values.back()};
}

struct Goal {
  std::string text;  // as the table shows it, say "< 0.2"
  std::function<bool(double)> holds;
};

// "met" when every run meets the goal; when only some do, how many, and whether the median does.
inline std::string Verdict(const Summary& summary, const Goal& goal) {
  const auto meeting = std::count_if(summary.values.begin(), summary.values.end(), goal.holds);
  const auto runs = static_cast<long>(summary.values.size());
  if (meeting == runs) {
    return "met";
  }
  return std::string(goal.holds(summary.median) ? "median met" : "missed") + ", " +
         std::to_string(meeting) + " of " + std::to_string(runs) + " runs";
}

inline bool Met(const Summary& summary, const Goal& goal) {
  return goal.holds(summary.median);
}

// One tab-separated line: RESULT, the figure, runs, min, median, max (printed with format), the
// goal and the verdict; a figure without a goal leaves both empty.
inline void PrintResult(const std::string& figure, const Summary& summary, const char* format,
                        const Goal* goal = nullptr) {
  const auto text = [format](double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return std::string(buffer);
  };
  std::printf("RESULT\t%s\t%zu\t%s\t%s\t%s\t%s\t%s\n", figure.c_str(), summary.values.size(),
              text(summary.min).c_str(), text(summary.median).c_str(), text(summary.max).c_str(),
              goal != nullptr ? goal->text.c_str() : "",
              goal != nullptr ? Verdict(summary, *goal).c_str() : "");
  std::fflush(stdout);
}

}  // namespace yaro::bench
