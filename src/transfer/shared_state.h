// Everything the steps of a transfer share: the image, the tables unpacked from it and the user's
// settings. Decoded dives are values made from it (decoding/dive.h), not kept here. One instance
// lives for the whole run of the program; a fresh instance is the state at program start (all zero,
// all empty).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "transfer/image_layout.h"
#include "transfer/logbook_entry.h"
#include "transfer/one_based_array.h"

namespace yaro {

// The PC's local date and time, field by field as the system clock gives it.
struct LocalDateTime {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t dayOfWeek = 0;
  std::uint16_t day = 0;
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  std::uint16_t milliseconds = 0;
};

struct SharedState {
  // The image and the tables unpacked from it.
  std::array<std::uint8_t, kImageSize> ImageBuffer{};
  OneBasedArray<LogbookEntry, kEntryCount> LogbookTable{};
  OneBasedArray<std::uint8_t, kProfileBufferSize> ProfileBuffer{};
  std::int32_t ProfileLength = 0;
  std::int32_t ProfileCount = 0;
  OneBasedArray<std::int32_t, kMaxProfiles> ProfileStart{};
  OneBasedArray<std::int32_t, kMaxProfiles> ProfileEnd{};
  std::int32_t DiveCount = 0;

  // Settings and the outcome of the steps of a transfer.
  std::int32_t ComPortNumber = 0;
  std::string LogFilePath;
  std::string LogbookProgramPath;
  std::string ExeDir;
  std::int32_t ReceivedCount = 0;
  bool TransferAborted = false;
  LocalDateTime TransferTime{};
  bool ImageError = false;
  bool FileError = false;

  // Decoding and the dive list.
  std::int64_t ClockOffset = 0;  // wider than the clock: device and PC may be decades apart
  std::int32_t SeparatorDive = 0;
};

}  // namespace yaro
