// What a UDDF file is made of, from the sample transfer: for the tests that write such files and
// read them back.
#pragma once

#include "decoding/decoded_transfer.h"
#include "export/uddf_input.h"
#include "support/sample_transfer.h"

namespace yaro::testing {

// The sample transfer's dives with its one memory image.
inline UddfInput SampleUddfInput() {
  return UddfInputOf(DecodeTransfer(SampleTransfer()), "1.64");
}

// As a file of the whole logbook holds them: one dump for each download it took dives from, the
// second a day later with its last byte changed.
inline UddfInput TwoDownloadsUddfInput() {
  UddfInput input = SampleUddfInput();
  UddfMemoryDump later = input.memoryDumps.front();
  later.transferTime.day += 1;
  later.image[kImageSize - 1] ^= 0xFF;
  input.memoryDumps.push_back(later);
  return input;
}

}  // namespace yaro::testing
