// The work between the last received byte and the finished file bytes: check, unpacking, clock
// offset, dive list and logbook file, on a fresh transfer each time. Measured natively with Google
// Benchmark and, the same code, natively and as WebAssembly side by side.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "decoding/unpacked_transfer.h"
#include "image/image_layout.h"
#include "image/local_date_time.h"

namespace yaro::bench {

inline constexpr double kByteSeconds = 10.0 / 19200.0;  // 8N1: ten bits a byte

struct BenchImage {
  std::array<std::uint8_t, kImageSize> bytes;
  LocalDateTime transferTime;
  int dives;
  int profiles;
};

BenchImage SampleBenchImage();
BenchImage FullBenchImage();

// The dive list's lines and the file's bytes from the image on; returns their sizes, which the
// caller keeps so that no compiler drops the work.
std::size_t WorkAfterLastByte(const BenchImage& image, UnpackedTransfer& transfer);

// Empty when the image unpacks as intended, else what it gave: a figure is only worth something
// then.
std::string UnexpectedUnpacking(const BenchImage& image);

}  // namespace yaro::bench
