// Google Benchmark's console report that also keeps the time per iteration of every repetition,
// for the figures the bench script reads.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <map>
#include <optional>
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

  // Each repetition's seconds per iteration of the benchmark, times the factor (1e3 for
  // milliseconds); none when it did not run.
  std::optional<std::vector<double>> Times(const std::string& name, double factor) const {
    const auto found = seconds.find(name);
    if (found == seconds.end()) {
      return std::nullopt;
    }
    std::vector<double> times;
    for (double value : found->second) {
      times.push_back(value * factor);
    }
    return times;
  }
};

// Runs the registered benchmarks with the options of the command line into the reporter; false
// after an option Google Benchmark does not know.
inline bool RunBenchmarks(int argc, char** argv, CollectingReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return false;
  }
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}

}  // namespace yaro::bench
