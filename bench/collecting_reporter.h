// Google Benchmark's console report that also keeps the time per iteration of every repetition,
// for the figures the bench script reads.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace yaro::bench {

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that the lines after the table start where they should.
  CollectingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) == 1 ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& reports) override {
    for (const Run& run : reports) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
        seconds[run.run_name.function_name].push_back(run.real_accumulated_time /
                                                      static_cast<double>(run.iterations));
      }
    }
    ConsoleReporter::ReportRuns(reports);
  }

  std::map<std::string, std::vector<double>> seconds;  // by benchmark name
};

}  // namespace yaro::bench
