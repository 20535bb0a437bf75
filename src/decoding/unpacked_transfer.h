// A checked image unpacked, with the transfer time and the clock offset that the list and the
// files take from it besides the logbook.
#pragma once

#include <cstdint>

#include "transfer/local_date_time.h"
#include "transfer/memory_image.h"
#include "transfer/unpacked_logbook.h"

namespace yaro {

struct UnpackedTransfer {
  MemoryImage image{};
  LocalDateTime transferTime{};
  std::int64_t clockOffset = 0;
  UnpackedLogbook logbook{};
};

// Unpacks a checked image and relates its clock to the transfer time.
UnpackedTransfer UnpackTransfer(const MemoryImage& image, const LocalDateTime& transferTime);

}  // namespace yaro
