// The dive computer's clock against the PC's local time, and the date and start minute of a dive.
#pragma once

#include <cstdint>

#include "decoding/decoding_error.h"
#include "image/local_date_time.h"
#include "image/logbook_entry.h"
#include "image/memory_image.h"

namespace yaro {

// The device clock at image offsets 2044 to 2047, in half-second ticks since 1994-01-01 00:00.
std::uint32_t DeviceClock(const MemoryImage& image);

// The clock offset, in half-second ticks, from the transfer time and the device clock. The whole
// unsigned range of the clock is valid: it passes 2^31 ticks on 2028-01-10, and the offset is kept
// in 64 bits, wide enough for a device and a PC decades apart.
std::int64_t ComputeClockOffset(const MemoryImage& image, const LocalDateTime& transferTime);

struct DiveDateTime {
  std::int64_t dayNumber = 0;  // days since 1600-01-01
  int startMinute = 0;         // minute of the day
};

// The start of the dive whose entry is given, in the PC's local time. Throws DecodingError,
// naming entry k, when the entry's stamp plus the clock offset is negative. Whether the logbook
// file can hold the day number is the file's own business.
DiveDateTime DecodeDiveDateTime(const LogbookEntry& entry, std::int64_t clockOffset, int k);

}  // namespace yaro
