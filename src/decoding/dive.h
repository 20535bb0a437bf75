// One decoded dive: what the dive list shows, what the merge compares and what the logbook file
// holds, in the units of the logbook.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace yaro {

struct DiveProfile {
  std::vector<std::uint8_t> bytes;  // behind the 0xFF marker, up to the next profile's marker
  int markerPosition = 0;           // in profileBuffer, for messages
  // The byte at the first sample's second byte, whose low bits the nitrox models use as flags.
  // The position is counted from the marker even when the profile is shorter than that: the
  // byte then lies behind the profile's own bytes. None when that position lies outside the
  // profile buffer.
  std::optional<std::uint8_t> firstSampleFlagsByte;

  friend bool operator==(const DiveProfile&, const DiveProfile&) = default;
};

struct Dive {
  int number = 0;              // 1 the oldest
  std::int64_t dayNumber = 0;  // days since 1600-01-01
  int startMinute = 0;         // minute of the day; 1440 for some dives begun at midnight
  int depthCentimetres = 0;
  int diveTimeMinutes = 0;
  std::optional<int> surfaceIntervalMinutes;  // none when the entry has no interval
  int coldestWaterHundredthsCelsius = 0;
  std::optional<int> airUsedHundredthsBar;  // none for a zero
  bool airByteZero = false;  // the entry's own byte; model 28's table can turn others to zero
  int entryKind = 1;         // 1, 2 or 3
  std::uint8_t entryFlags = 0;
  std::optional<DiveProfile> profile;  // none when the dive has no profile

  friend bool operator==(const Dive&, const Dive&) = default;
};

}  // namespace yaro
