// The core's work after the last byte, timed with the standard clock alone, so that the same
// program builds natively and as WebAssembly: `core-work-bench ITERATIONS` prints, for the sample
// and the full image, the microseconds one work took on average over ITERATIONS after as many
// to warm up.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "work_after_last_byte.h"

namespace {

using yaro::bench::BenchImage;

double MicrosecondsPerWork(const BenchImage& image, int iterations) {
  std::size_t kept = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < iterations; ++i) {
    yaro::UnpackedTransfer transfer;
    kept += yaro::bench::WorkAfterLastByte(image, transfer);
  }
  const auto end = std::chrono::steady_clock::now();
  if (kept == 0) {
    std::abort();  // never: each work makes lines and bytes
  }
  return std::chrono::duration<double, std::micro>(end - start).count() / iterations;
}

}  // namespace

int main(int argc, char** argv) {
  const int iterations = argc > 1 ? std::atoi(argv[1]) : 0;
  if (iterations <= 0) {
    std::fprintf(stderr, "Aufruf: core-work-bench ITERATIONEN\n");
    return 2;
  }
  const std::pair<const char*, BenchImage> images[] = {{"sample", yaro::bench::SampleBenchImage()},
                                                       {"full", yaro::bench::FullBenchImage()}};
  for (const auto& [name, image] : images) {
    if (const std::string problem = yaro::bench::UnexpectedUnpacking(image); !problem.empty()) {
      std::fprintf(stderr, "%s: %s\n", name, problem.c_str());
      return 1;
    }
    MicrosecondsPerWork(image, iterations);  // warm-up: WebAssembly is compiled in tiers
    std::printf("%s %.3f\n", name, MicrosecondsPerWork(image, iterations));
  }
  return 0;
}
