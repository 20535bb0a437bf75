// The work between the last received byte and the finished file bytes: check, unpacking, clock
// offset, dive list and logbook file, on a fresh transfer each time, for the sample image and for a
// full one. Google Benchmark's figures, then each repetition as a fraction of the time one byte
// takes on the line.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "collecting_reporter.h"
#include "decoding/device_clock.h"
#include "divelist/dive_list.h"
#include "export/logbook_file.h"
#include "full_image.h"
#include "image/image_check.h"
#include "sample_image.h"
#include "sample_image_builder.h"
#include "summary.h"
#include "transfer/transfer_sequence.h"

namespace {

constexpr double kByteSeconds = 10.0 / 19200.0;  // 8N1: ten bits a byte
constexpr double kGoalByteTimes = 0.2;

struct Image {
  std::array<std::uint8_t, yaro::kImageSize> bytes;
  yaro::LocalDateTime transferTime;
  int dives;
  int profiles;
};

Image SampleImage() {
  Image image{{}, yaro::sample::kTransferTime, 8, 4};
  const std::span<const std::uint8_t> sample = yaro::sample::BundledSampleImage();
  std::copy(sample.begin(), sample.end(), image.bytes.begin());
  return image;
}

Image FullImage() {
  return {yaro::bench::BuildFullImage(), yaro::bench::kFullImageTransferTime, 37, 37};
}

// The dive list's lines and the file's bytes, from the received image on.
std::size_t WorkAfterLastByte(const Image& image, yaro::UnpackedTransfer& transfer) {
  const bool valid = yaro::CheckImage(image.bytes);
  transfer = yaro::UnpackTransfer(image.bytes, image.transferTime);
  // Decoded for the list, and once more for the file after the list, as the sequence does.
  const std::vector<std::string> lines = yaro::DiveListLines(yaro::DecodeTransfer(transfer), ",");
  const std::vector<std::uint8_t> file = yaro::LogbookFileBytes(yaro::DecodeTransfer(transfer));
  benchmark::DoNotOptimize(valid);
  benchmark::DoNotOptimize(lines.data());
  benchmark::DoNotOptimize(file.data());
  return lines.size() + file.size();
}

// A figure is only worth something when the image is unpacked as intended.
std::string Unexpected(const Image& image) {
  yaro::UnpackedTransfer transfer;
  try {
    WorkAfterLastByte(image, transfer);
  } catch (const std::exception& error) {
    return error.what();
  }
  const yaro::UnpackedLogbook& logbook = transfer.logbook;
  if (!yaro::CheckImage(image.bytes) || logbook.diveCount != image.dives ||
      logbook.profileCount != image.profiles) {
    return "Abbild ergibt " + std::to_string(logbook.diveCount) + " Tauchgänge und " +
           std::to_string(logbook.profileCount) + " Profile";
  }
  return {};
}

void BM_WorkAfterLastByte(benchmark::State& bench, const Image& image) {
  if (const std::string problem = Unexpected(image); !problem.empty()) {
    bench.SkipWithError(problem.c_str());
    return;
  }
  for (auto _ : bench) {
    yaro::UnpackedTransfer transfer;
    benchmark::DoNotOptimize(WorkAfterLastByte(image, transfer));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Image sample = SampleImage();
  const Image full = FullImage();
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
    const std::optional<std::vector<double>> byteTimes = reporter.Times(name, 1 / kByteSeconds);
    if (!byteTimes) {
      std::fprintf(stderr, "%s: keine Messung\n", name);
      allMet = false;
      continue;
    }
    const yaro::bench::Summary summary = yaro::bench::Summarize(*byteTimes);
    allMet = allMet && Met(summary, goal);
    yaro::bench::PrintResult(std::string(figure) + ", byte times (0.52 ms)", summary, "%.4f",
                             &goal);
    yaro::bench::PrintResult(std::string(figure) + ", µs",
                             yaro::bench::Summarize(*reporter.Times(name, 1e6)), "%.1f");
  }
  return allMet ? 0 : 1;
}
