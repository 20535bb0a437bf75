// The drawing of the profile window's picture at 800 × 500 for the longest profile there can be:
// one that fills the whole profile buffer. Google Benchmark's figures, then the milliseconds of
// each repetition against the goal. The painting happens in the window's paint handler, so it
// must leave room for a smooth resize.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "collecting_reporter.h"
#include "decoding/profile_samples.h"
#include "image/image_layout.h"
#include "picture/profile_picture.h"
#include "summary.h"

namespace {

constexpr double kGoalMilliseconds = 20;
const QSize kSize(800, 500);
// As the list gives it, a little below the deepest stored sample (48.4375 m).
constexpr int kMaximumDepthCentimetres = 4860;

// 22 header bytes, then groups of three samples and one byte up to the buffer's size: down to
// about 45 m, a wavy bottom, and slowly up again, with a stop at the surface half way.
std::vector<std::uint8_t> LongestProfileBytes() {
  std::vector<std::uint8_t> bytes(22, 0x10);
  int sample = 0;
  while (bytes.size() + 1 < static_cast<std::size_t>(yaro::kProfileBufferSize)) {
    const int total = (yaro::kProfileBufferSize - 22) / 7 * 3;
    const int phase = sample % (total / 2);
    int steps = phase < 60 ? phase * 5 : 300 - (phase - 60) * 300 / (total / 2 - 60);
    steps += (sample * 7) % 11;
    bytes.push_back(static_cast<std::uint8_t>(steps >> 2));
    bytes.push_back(static_cast<std::uint8_t>((steps & 3) << 6));
    if (++sample % 3 == 0) {
      bytes.push_back(0);
    }
  }
  return bytes;
}

void BM_DrawProfile(benchmark::State& bench, const std::vector<yaro::ProfilePoint>& points) {
  QImage image(kSize, QImage::Format_RGB32);
  for (auto _ : bench) {
    QPainter painter(&image);
    yaro::PaintProfile(painter, QRectF(QPointF(0, 0), kSize), points, kMaximumDepthCentimetres, ",",
                       yaro::LightProfileColours());
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_ProfilePng(benchmark::State& bench, const std::vector<yaro::ProfilePoint>& points) {
  for (auto _ : bench) {
    benchmark::DoNotOptimize(yaro::ProfilePng(points, kMaximumDepthCentimetres, kSize, ",").size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // The labels are text, which needs the application object.
  int appArgc = 1;
  QGuiApplication application(appArgc, argv);
  const std::vector<yaro::ProfilePoint> points = yaro::ProfilePoints(LongestProfileBytes());
  std::printf("Longest profile: %zu points, %d minutes\n", points.size(),
              points.back().seconds / 60);

  benchmark::RegisterBenchmark("DrawProfile/800x500", BM_DrawProfile, points)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ProfilePng/800x500", BM_ProfilePng, points)
      ->Unit(benchmark::kMillisecond);
  yaro::bench::CollectingReporter reporter;
  if (!yaro::bench::RunBenchmarks(argc, argv, reporter)) {
    return 2;
  }

  const yaro::bench::Goal goal{"< 20", [](double ms) { return ms < kGoalMilliseconds; }};
  const auto summary = [&reporter](const char* name) -> std::optional<yaro::bench::Summary> {
    if (const auto milliseconds = reporter.Times(name, 1e3)) {
      return yaro::bench::Summarize(*milliseconds);
    }
    return std::nullopt;
  };
  const std::optional<yaro::bench::Summary> drawing = summary("DrawProfile/800x500");
  const std::optional<yaro::bench::Summary> png = summary("ProfilePng/800x500");
  if (!drawing || !png) {
    std::fprintf(stderr, "keine Messung\n");
    return 1;
  }
  const std::string longest =
      " of the longest profile (" + std::to_string(points.size()) + " points) at 800 × 500, ms";
  yaro::bench::PrintResult("Drawing" + longest, *drawing, "%.2f", &goal);
  yaro::bench::PrintResult("PNG file bytes" + longest, *png, "%.2f");
  return Met(*drawing, goal) ? 0 : 1;
}
