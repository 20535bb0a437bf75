// yaro-cli history over a diver's fifteen years: an archive of 1,000 downloads of one computer
// with 3,000 distinct dives, each download holding the newest 37 entries and the merges the
// diver made in it. The figures are the wall time of the whole command, its list printed to
// /dev/null, and its peak resident memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "diver_archive.h"
#include "seconds.h"
#include "summary.h"
#include "support/child_process.h"

namespace {

using yaro::bench::Clock;
using yaro::testing::ChildProcess;
using yaro::testing::Stream;
using yaro::testing::WithStreams;

constexpr double kGoalMilliseconds = 300;
constexpr double kGoalMegabytes = 50;

// A figure counts only for a history that is whole: the header and one line per dive, nothing
// on stderr.
bool ListsEveryDive(const std::string& cli, const std::vector<std::string>& environment,
                    std::size_t dives) {
  ChildProcess history(cli, {"history"},
                       WithStreams(Stream::DevNull(), Stream::Pipe(), Stream::Pipe(), environment));
  const yaro::testing::ProcessResult result = history.Finish();
  const auto lines =
      static_cast<std::size_t>(std::count(result.out.begin(), result.out.end(), '\n'));
  if (result.exitCode != 0 || !result.err.empty() || lines != dives + 1) {
    std::fprintf(stderr, "yaro-cli history listed %zu lines of %zu, exit %d: %s\n", lines,
                 dives + 1, result.exitCode, result.err.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: history-bench YARO-CLI RUNS\n");
    return 2;
  }
  const std::string cli = argv[1];
  const int runs = std::atoi(argv[2]);
  const yaro::bench::DiverDataHome home;
  const std::vector<std::string> environment = {home.Variable()};
  if (!ListsEveryDive(cli, environment, home.dives)) {
    return 1;
  }

  std::vector<double> milliseconds;
  std::vector<double> megabytes;
  for (int run = 0; run < runs; ++run) {
    const Clock::time_point start = Clock::now();
    ChildProcess history(
        cli, {"history"},
        WithStreams(Stream::DevNull(), Stream::DevNull(), Stream::Pipe(), environment));
    const yaro::testing::ProcessResult result = history.Finish();
    if (result.exitCode != 0) {
      std::fprintf(stderr, "yaro-cli history ended with %d: %s\n", result.exitCode,
                   result.err.c_str());
      return 1;
    }
    milliseconds.push_back(std::chrono::duration<double, std::milli>(result.at - start).count());
    megabytes.push_back(yaro::bench::PeakMegabytes(result.usage));
  }
  const yaro::bench::Goal timeGoal{"< 300 ms",
                                   [](double value) { return value < kGoalMilliseconds; }};
  const yaro::bench::Goal memoryGoal{"< 50 MB",
                                     [](double value) { return value < kGoalMegabytes; }};
  const yaro::bench::Summary time = yaro::bench::Summarize(milliseconds);
  const yaro::bench::Summary memory = yaro::bench::Summarize(megabytes);
  yaro::bench::PrintResult("history of 1,000 downloads, 3,000 dives: ms", time, "%.1f", &timeGoal);
  yaro::bench::PrintResult("history of 1,000 downloads: peak memory, MB", memory, "%.1f",
                           &memoryGoal);
  return yaro::bench::Met(time, timeGoal) && yaro::bench::Met(memory, memoryGoal) ? 0 : 1;
}
