// The UDDF export of a full image: the accepted dives decoded from the unpacked image and the
// whole UDDF text written, as after OK in the dive list. Google Benchmark's figures, then each
// repetition's time per export against the goal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "collecting_reporter.h"
#include "file_output/uddf_document.h"
#include "full_image.h"
#include "image/image_check.h"
#include "program_version/program_version.h"
#include "summary.h"
#include "transfer/transfer_sequence.h"

namespace {

constexpr double kGoalMilliseconds = 2.0;
constexpr const char* kBenchmarkName = "UddfExport/full";

yaro::UnpackedTransfer UnpackedFullImage() {
  return yaro::UnpackTransfer(yaro::bench::BuildFullImage(), yaro::bench::kFullImageTransferTime);
}

// A figure is only worth something when every dive of the image reaches the UDDF text with its
// profile.
std::string Unexpected(const yaro::UnpackedTransfer& transfer) {
  const yaro::UnpackedLogbook& logbook = transfer.logbook;
  if (!yaro::CheckImage(transfer.image) || logbook.diveCount != 37 || logbook.profileCount != 37) {
    return "Abbild ergibt " + std::to_string(logbook.diveCount) + " Tauchgänge und " +
           std::to_string(logbook.profileCount) + " Profile";
  }
  const QByteArray document =
      yaro::UddfDocument(yaro::UddfInputOf(yaro::DecodeTransfer(transfer), yaro::ProgramVersion()));
  if (document.count("<dive id=") != 37 || document.count("<samples>") != 37) {
    return "Das UDDF-Dokument enthält nicht alle 37 Tauchgänge mit Profil";
  }
  return {};
}

void BM_UddfExport(benchmark::State& bench, const yaro::UnpackedTransfer& transfer) {
  try {
    if (const std::string problem = Unexpected(transfer); !problem.empty()) {
      bench.SkipWithError(problem.c_str());
      return;
    }
  } catch (const std::exception& error) {
    bench.SkipWithError(error.what());
    return;
  }
  for (auto _ : bench) {
    const QByteArray document = yaro::UddfDocument(
        yaro::UddfInputOf(yaro::DecodeTransfer(transfer), yaro::ProgramVersion()));
    benchmark::DoNotOptimize(document.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const yaro::UnpackedTransfer transfer = UnpackedFullImage();
  benchmark::RegisterBenchmark(kBenchmarkName, BM_UddfExport, transfer)
      ->Unit(benchmark::kMicrosecond);

  yaro::bench::CollectingReporter reporter;
  if (!yaro::bench::RunBenchmarks(argc, argv, reporter)) {
    return 2;
  }

  const std::optional<std::vector<double>> milliseconds = reporter.Times(kBenchmarkName, 1e3);
  if (!milliseconds) {
    std::fprintf(stderr, "%s: keine Messung\n", kBenchmarkName);
    return 1;
  }
  const yaro::bench::Summary summary = yaro::bench::Summarize(*milliseconds);
  const yaro::bench::Goal goal{"< 2 ms", [](double ms) { return ms < kGoalMilliseconds; }};
  yaro::bench::PrintResult("UDDF export, full image (37 dives, 37 profiles), ms", summary, "%.3f",
                           &goal);
  return Met(summary, goal) ? 0 : 1;
}
