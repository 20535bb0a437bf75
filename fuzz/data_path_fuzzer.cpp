// The whole data path on an arbitrary image: check, unpacking, clock offset, list fill, merges
// and the logbook file bytes. Every input must end in a result or one of the project's errors.
#include <cstddef>
#include <cstdint>
#include <string>

#include "decoding/device_clock.h"
#include "divelist/dive_list.h"
#include "divelist/dive_merge.h"
#include "export/logbook_file.h"
#include "transfer/errors.h"
#include "transfer/image_check.h"
#include "transfer/unpack.h"

namespace {

// Input layout: 2051 image bytes, 6 bytes of transfer time, then one byte per merge.
constexpr std::size_t kTimeBytes = 6;

yaro::LocalDateTime TransferTimeFrom(const std::uint8_t* bytes) {
  yaro::LocalDateTime time;
  time.year = static_cast<std::uint16_t>(1994 + bytes[0] % 80);
  time.month = static_cast<std::uint16_t>(1 + bytes[1] % 12);
  time.day = static_cast<std::uint16_t>(1 + bytes[2] % 28);
  time.hour = static_cast<std::uint16_t>(bytes[3] % 24);
  time.minute = static_cast<std::uint16_t>(bytes[4] % 60);
  time.second = static_cast<std::uint16_t>(bytes[5] % 60);
  return time;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < yaro::kImageSize + kTimeBytes) {
    return 0;
  }
  yaro::SharedState state;
  std::copy(data, data + yaro::kImageSize, state.ImageBuffer.begin());
  // Past the checksum, so that the fuzzer reaches the unpacking.
  yaro::StampChecksum(state);
  yaro::CheckImage(state);
  if (state.ImageError) {
    return 0;
  }
  try {
    yaro::UnpackImage(state);
    state.TransferTime = TransferTimeFrom(data + yaro::kImageSize);
    yaro::ComputeClockOffset(state);
    yaro::FillDiveList(state, ",");
    for (std::size_t i = yaro::kImageSize + kTimeBytes; i < size; ++i) {
      if (yaro::MergeDive(state, data[i] % 40) == yaro::MergeResult::Merged) {
        yaro::DiveListLines(state, ",");
      }
    }
    yaro::LogbookFileBytes(state);
  } catch (const yaro::YaroError&) {
    // A value the logbook cannot hold is reported to the user; that is a result.
  }
  return 0;
}
