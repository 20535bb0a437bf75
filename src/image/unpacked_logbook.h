// The tables unpacked from a checked image: the logbook entries, oldest first, and the profiles
// laid out in a row with their index. A merge changes these and nothing else.
#pragma once

#include <cstdint>

#include "image/image_layout.h"
#include "image/logbook_entry.h"
#include "image/one_based_array.h"

namespace yaro {

struct UnpackedLogbook {
  OneBasedArray<LogbookEntry, kEntryCount> logbookTable{};
  OneBasedArray<std::uint8_t, kProfileBufferSize> profileBuffer{};
  std::int32_t profileLength = 0;
  std::int32_t profileCount = 0;
  OneBasedArray<std::int32_t, kMaxProfiles> profileStart{};
  OneBasedArray<std::int32_t, kMaxProfiles> profileEnd{};
  std::int32_t diveCount = 0;

  friend bool operator==(const UnpackedLogbook&, const UnpackedLogbook&) = default;
};

}  // namespace yaro
