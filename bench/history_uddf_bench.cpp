// The UDDF file of a whole logbook and its reading back: yaro-cli history --uddf over an archive
// of 10,000 downloads of one computer with 30,000 distinct dives, and yaro-cli convert of that
// file's newest memory dump. The figures are each command's wall time and peak resident memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "diver_archive.h"
#include "seconds.h"
#include "summary.h"
#include "support/child_process.h"

namespace {

using yaro::bench::Clock;
using yaro::testing::ChildProcess;
using yaro::testing::ProcessResult;
using yaro::testing::Stream;
using yaro::testing::WithStreams;

// Each bound is exclusive and is held against the median of the runs. The goal texts passed to
// Print in main repeat these numbers, so change both together.
constexpr double kGoalHistorySeconds = 10;
constexpr double kGoalHistoryMegabytes = 200;
constexpr double kGoalConvertSeconds = 5;
constexpr double kGoalConvertMegabytes = 100;

// Three distinct dives for each download on average (30000 / 10000); the rest of the plan keeps
// its defaults.
yaro::tools::DiverYears TenThousandDownloads() {
  yaro::tools::DiverYears plan;
  plan.dives = 30000;
  plan.downloads = 10000;
  return plan;
}

// Megabytes here are 10^6 bytes: PeakMegabytes converts the KiB of ru_maxrss, so 102400 KiB gives
// about 104.86.
struct Run {
  double seconds = 0;
  double megabytes = 0;
};

// Runs yaro-cli with the arguments; fails the benchmark when it does not succeed.
Run Measured(const std::string& cli, const std::vector<std::string>& args,
             const std::vector<std::string>& environment) {
  // Taken before the child is created, so the figure includes the program's start-up.
  const Clock::time_point start = Clock::now();
  // Standard output is discarded; standard error is piped because the failure message below quotes
  // it.
  ChildProcess child(
      cli, args, WithStreams(Stream::DevNull(), Stream::DevNull(), Stream::Pipe(), environment));
  const ProcessResult result = child.Finish();
  if (result.exitCode != 0) {
    std::fprintf(stderr, "yaro-cli %s ended with %d: %s\n", args.front().c_str(), result.exitCode,
                 result.err.c_str());
    std::exit(1);
  }
  return {std::chrono::duration<double>(result.at - start).count(),
          yaro::bench::PeakMegabytes(result.usage)};
}

// Counts lines, not occurrences: two matches on one line add 1. Only spaces are skipped as
// indentation, and a file that cannot be opened gives 0.
std::size_t LinesStarting(const std::filesystem::path& path, const std::string& start) {
  std::ifstream file(path);
  std::size_t count = 0;
  for (std::string line; std::getline(file, line);) {
    const std::size_t text = line.find_first_not_of(' ');
    // The npos test has to come first: for an empty or all-space line, compare would throw
    // std::out_of_range at that position.
    count += text != std::string::npos && line.compare(text, start.size(), start) == 0 ? 1 : 0;
  }
  return count;
}

void Print(const char* figure, std::vector<double> values, const char* goalText, double goal,
           bool& met) {
  const yaro::bench::Goal below{goalText, [goal](double value) { return value < goal; }};
  const yaro::bench::Summary summary = yaro::bench::Summarize(std::move(values));
  yaro::bench::PrintResult(figure, summary, "%.2f", &below);
  // Can only turn met from true to false, so one missed goal survives the later calls, while each
  // figure is still printed.
  met = met && yaro::bench::Met(summary, below);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: history-uddf-bench YARO-CLI RUNS\n");
    return 2;
  }
  const std::string cli = argv[1];
  const int runs = std::atoi(argv[2]);
  const yaro::bench::DiverDataHome home(TenThousandDownloads());
  const std::vector<std::string> environment = {home.Variable()};
  const std::filesystem::path uddf = home.folder.path() / "history.uddf";
  const std::filesystem::path log = home.folder.path() / "newest.log";

  std::vector<double> historySeconds;
  std::vector<double> historyMegabytes;
  std::vector<double> convertSeconds;
  std::vector<double> convertMegabytes;
  for (int run = 0; run < runs; ++run) {
    // Without this, a file left by the previous run could be counted as this run's output.
    // Removing a missing file is no error, which the first run relies on.
    std::filesystem::remove(uddf);
    const Run history = Measured(cli, {"history", "--uddf", uddf.string()}, environment);
    // A figure counts only for a file that is whole: every dive of the history, a dump for each
    // download.
    const std::size_t dives = LinesStarting(uddf, "<dive id=");
    const std::size_t dumps = LinesStarting(uddf, "<divecomputerdump>");
    if (dives != home.dives || dumps == 0) {
      std::fprintf(stderr, "the UDDF file holds %zu dives of %zu and %zu dumps\n", dives,
                   home.dives, dumps);
      return 1;
    }
    historySeconds.push_back(history.seconds);
    historyMegabytes.push_back(history.megabytes);

    std::filesystem::remove(log);
    // The number of dumps doubles as the index of the last one: with 10000 dumps counted from 1,
    // index 10000 is asked for.
    const Run convert = Measured(
        cli,
        {"convert", uddf.string(), "--dump-index", std::to_string(dumps), "--log", log.string()},
        environment);
    convertSeconds.push_back(convert.seconds);
    convertMegabytes.push_back(convert.megabytes);
  }
  bool met = true;
  Print("history --uddf of 10,000 downloads, 30,000 dives: s", historySeconds, "< 10 s",
        kGoalHistorySeconds, met);
  Print("history --uddf of 10,000 downloads: peak memory, MB", historyMegabytes, "< 200 MB",
        kGoalHistoryMegabytes, met);
  Print("convert of that file's newest dump: s", convertSeconds, "< 5 s", kGoalConvertSeconds, met);
  Print("convert of that file's newest dump: peak memory, MB", convertMegabytes, "< 100 MB",
        kGoalConvertMegabytes, met);
  // Exit status 1 also stands for a failed command or an incomplete file, 2 for wrong usage.
  return met ? 0 : 1;
}
