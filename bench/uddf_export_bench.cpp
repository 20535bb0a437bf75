// The UDDF export of a full image: the accepted dives decoded from the unpacked image and the
// whole UDDF text written, as after OK in the dive list. Google Benchmark's figures, then each
// repetition's time per export against the goal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "collecting_reporter.h"
#include "decoding/device_clock.h"
#include "decoding/entry_decoders.h"
#include "divelist/computer_info.h"
#include "export/program_version.h"
#include "export/uddf_document.h"
#include "full_image.h"
#include "summary.h"
#include "transfer/image_check.h"
#include "transfer/unpack.h"

namespace {

constexpr double kGoalMilliseconds = 2.0;
constexpr const char* kBenchmarkName = "UddfExport/full";

yaro::SharedState UnpackedFullImage() {
  yaro::SharedState state;
  state.ImageBuffer = yaro::bench::BuildFullImage();
  state.TransferTime = yaro::bench::kFullImageTransferTime;
  yaro::CheckImage(state);
  yaro::UnpackImage(state);
  yaro::ComputeClockOffset(state);
  return state;
}

yaro::UddfInput InputOf(const yaro::SharedState& state) {
  const yaro::LocalDateTime& t = state.TransferTime;
  const auto& image = state.ImageBuffer;
  yaro::UddfInput input;
  input.dives = yaro::DecodeDives(state);
  input.modelName = yaro::ComputerInfo(state).model;
  input.serialNumber = {image[yaro::kSerialNumberFirst + 2], image[yaro::kSerialNumberFirst + 1],
                        image[yaro::kSerialNumberFirst]};
  input.transferTime = {t.year, t.month, t.day, t.hour, t.minute, t.second};
  input.programVersion = yaro::ProgramVersion();
  return input;
}

// A figure is only worth something when every dive of the image reaches the UDDF text with its
// profile.
std::string Unexpected(const yaro::SharedState& state) {
  if (state.ImageError || state.DiveCount != 37 || state.ProfileCount != 37) {
    return "Abbild ergibt " + std::to_string(state.DiveCount) + " Tauchgänge und " +
           std::to_string(state.ProfileCount) + " Profile";
  }
  const QByteArray document = yaro::UddfDocument(InputOf(state));
  if (document.count("<dive id=") != 37 || document.count("<samples>") != 37) {
    return "Das UDDF-Dokument enthält nicht alle 37 Tauchgänge mit Profil";
  }
  return {};
}

void BM_UddfExport(benchmark::State& bench, const yaro::SharedState& state) {
  try {
    if (const std::string problem = Unexpected(state); !problem.empty()) {
      bench.SkipWithError(problem.c_str());
      return;
    }
  } catch (const std::exception& error) {
    bench.SkipWithError(error.what());
    return;
  }
  for (auto _ : bench) {
    const QByteArray document = yaro::UddfDocument(InputOf(state));
    benchmark::DoNotOptimize(document.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const yaro::SharedState state = UnpackedFullImage();
  benchmark::RegisterBenchmark(kBenchmarkName, BM_UddfExport, state)->Unit(benchmark::kMicrosecond);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 2;
  }
  yaro::bench::CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto found = reporter.seconds.find(kBenchmarkName);
  if (found == reporter.seconds.end()) {
    std::fprintf(stderr, "%s: keine Messung\n", kBenchmarkName);
    return 1;
  }
  std::vector<double> milliseconds;
  for (double seconds : found->second) {
    milliseconds.push_back(seconds * 1e3);
  }
  const yaro::bench::Summary summary = yaro::bench::Summarize(milliseconds);
  const yaro::bench::Goal goal{"< 2 ms", [](double ms) { return ms < kGoalMilliseconds; }};
  yaro::bench::PrintResult("UDDF export, full image (37 dives, 37 profiles), ms", summary, "%.3f",
                           &goal);
  return Met(summary, goal) ? 0 : 1;
}
