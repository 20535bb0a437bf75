// The work after the last received byte (work_after_last_byte.h) for the sample image and for a
// full one: Google Benchmark's figures, then each repetition as a fraction of the time one byte
// takes on the line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "collecting_reporter.h"
#include "summary.h"
#include "work_after_last_byte.h"

namespace {

using yaro::bench::BenchImage;
using yaro::bench::kByteSeconds;

// One byte takes 10 / 19200 s, about 521 µs, so this limit is about 104 µs.
constexpr double kGoalByteTimes = 0.2;

// Tries the image once before the timed loop and skips the benchmark with the reason if it unpacks
// wrongly. Each iteration then gets a fresh transfer, so none works on what an earlier one filled;
// constructing it is part of the measured time.
void BM_WorkAfterLastByte(benchmark::State& bench, const BenchImage& image) {
  if (const std::string problem = yaro::bench::UnexpectedUnpacking(image); !problem.empty()) {
    bench.SkipWithError(problem.c_str());
    return;
  }
  for (auto _ : bench) {
    yaro::UnpackedTransfer transfer;
    benchmark::DoNotOptimize(yaro::bench::WorkAfterLastByte(image, transfer));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const BenchImage sample = yaro::bench::SampleBenchImage();
  const BenchImage full = yaro::bench::FullBenchImage();
  // The names registered here must match those in figures below, by which the reporter is asked
  // for the times.
  benchmark::RegisterBenchmark("WorkAfterLastByte/sample", BM_WorkAfterLastByte, sample)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("WorkAfterLastByte/full", BM_WorkAfterLastByte, full)
      ->Unit(benchmark::kMicrosecond);

  yaro::bench::CollectingReporter reporter;
  if (!yaro::bench::RunBenchmarks(argc, argv, reporter)) {
    return 2;
  }

  bool allMet = true;
  const yaro::bench::Goal goal{"< 0.2",
                               [](double byteTimes) { return byteTimes < kGoalByteTimes; }};
  const std::pair<const char*, const char*> figures[] = {
      {"WorkAfterLastByte/sample", "Work after the last byte, sample image (8 dives, 4 profiles)"},
      {"WorkAfterLastByte/full", "Work after the last byte, full image (37 dives, 37 profiles)"}};
  for (const auto& [name, figure] : figures) {
    // The second argument scales seconds to the wanted unit: 1 / kByteSeconds is 1920, so 0.0001 s
    // becomes 0.192 byte times.
    const std::optional<std::vector<double>> byteTimes = reporter.Times(name, 1 / kByteSeconds);
    if (!byteTimes) {
      std::fprintf(stderr, "%s: keine Messung\n", name);
      // A missing measurement fails the whole run, but the other image is still reported.
      allMet = false;
      continue;
    }
    const yaro::bench::Summary summary = yaro::bench::Summarize(*byteTimes);
    allMet = allMet && Met(summary, goal);
    yaro::bench::PrintResult(std::string(figure) + ", byte times (0.52 ms)", summary, "%.4f",
                             &goal);
    // Dereferenced without a test because the same name already gave times above; only the scale
    // differs.
    yaro::bench::PrintResult(std::string(figure) + ", µs",
                             yaro::bench::Summarize(*reporter.Times(name, 1e6)), "%.1f");
  }
  // 0 means every goal was met, 1 a missed goal or a missing measurement; 2 is returned earlier
  // when the benchmarks did not run.
  return allMet ? 0 : 1;
}
