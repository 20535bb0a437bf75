#include "divelist/dive_merge.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "decoding/entry_decoders.h"
#include "image/logbook_entry.h"
#include "image/unpack.h"

namespace yaro {

namespace {

constexpr int kMaxMergeInterval = 10;    // minutes
constexpr int kMaxMergedDiveTime = 259;  // the most the dive-time digits and the 100 bit hold
constexpr int kMaxMergedAirUsed = 255;   // bar, one byte

// Why a dive with this surface interval before it cannot be merged, nothing when it can.
std::optional<MergeResult> RefusalOfTheInterval(const std::optional<int>& interval) {
  if (!interval) {
    return MergeResult::NoSurfaceInterval;
  }
  if (*interval > kMaxMergeInterval) {
    return MergeResult::IntervalTooLong;
  }
  return std::nullopt;
}

// The entry of the merged dive as numbers, decoded before anything is changed.
struct MergedEntry {
  int diveTime = 0;  // minutes, the sum of both (s)
  int airUsed = 0;   // bar, the sum of both
  bool newerIsDeeper = false;
};

MergedEntry MergedEntryOf(const UnpackedLogbook& logbook, int newerDive) {
  const LogbookEntry& older = logbook.logbookTable[newerDive - 1];
  const LogbookEntry& newer = logbook.logbookTable[newerDive];
  MergedEntry merged;
  const int newerDiveTime = DecodeDiveTime(logbook, newerDive);
  merged.diveTime = newerDiveTime + DecodeDiveTime(logbook, newerDive - 1);
  const int newerDepth = DecodeDepth(newer);
  merged.newerIsDeeper = newerDepth > DecodeDepth(older);
  merged.airUsed = older[entry::kAirUsed] + newer[entry::kAirUsed];
  return merged;
}

// Why the sums do not fit the entry, nothing when they do.
std::optional<MergeResult> RefusalOfTheSums(const MergedEntry& merged) {
  if (merged.diveTime > kMaxMergedDiveTime) {
    return MergeResult::DiveTimeTooLong;
  }
  if (merged.airUsed > kMaxMergedAirUsed) {
    return MergeResult::AirUsedTooLarge;
  }
  return std::nullopt;
}

// The older entry takes the sums, the deeper depth, the colder water and the flags both share.
void WriteMergedEntry(LogbookEntry& older, const LogbookEntry& newer, const MergedEntry& merged) {
  const bool hundredMinutes = merged.diveTime >= 100;
  const int minutesBelowHundred = hundredMinutes ? merged.diveTime - 100 : merged.diveTime;  // r
  older[entry::kDiveTime] =
      static_cast<std::uint8_t>(16 * (minutesBelowHundred / 10) + minutesBelowHundred % 10);
  if (merged.newerIsDeeper) {
    older[entry::kDepthHigh] = newer[entry::kDepthHigh];
    older[entry::kDepthLow] = newer[entry::kDepthLow];
  }
  if (newer[entry::kColdestWater] < older[entry::kColdestWater]) {
    older[entry::kColdestWater] = newer[entry::kColdestWater];
  }
  older[entry::kAirUsed] = static_cast<std::uint8_t>(merged.airUsed);
  std::uint8_t& flags = older[entry::kFlags];
  flags = static_cast<std::uint8_t>(flags & newer[entry::kFlags]);
  flags = static_cast<std::uint8_t>(hundredMinutes ? flags | entry::kHundredMinutesBit
                                                   : flags & ~entry::kHundredMinutesBit);
}

// The merged profile: the older profile with its marker, zeros that pad its samples to whole
// minutes plus one minute of zeros per minute at the surface, then the newer profile's samples.
struct MergedProfile {
  std::vector<std::uint8_t> block;
  int start = 0;
  int end = 0;
};

// The last position any profile uses; a merged profile goes behind it.
int LastPositionInUse(const UnpackedLogbook& logbook) {
  int last = 0;
  for (int k = 1; k <= logbook.profileCount; ++k) {
    last = std::max(last, logbook.profileEnd[k]);
  }
  return last;
}

MergedProfile BuildMergedProfile(const UnpackedLogbook& logbook, int newerProfile, int interval) {
  const int olderStart = logbook.profileStart[newerProfile - 1];  // s1
  const int olderEnd = logbook.profileEnd[newerProfile - 1];      // e1
  const int newerStart = logbook.profileStart[newerProfile];
  const int newerEnd = logbook.profileEnd[newerProfile];
  const int olderBytes = olderEnd - olderStart - 1;  // behind the marker (d1)
  // Pads the older samples to whole groups (its % keeps the sign of a profile shorter than its
  // header), then one group of zeros per minute at the surface.
  const int paddingZeros = profile::kGroupSize - 1 -
                           ((olderBytes - profile::kFirstSample) % profile::kGroupSize) +
                           profile::kGroupSize * interval;  // z
  const int newerKeptBytes =
      std::max(newerEnd - newerStart - profile::kMergeSkippedHeader, 0);  // l2

  MergedProfile merged;
  for (int position = olderStart; position <= olderEnd - 1; ++position) {
    merged.block.push_back(logbook.profileBuffer[position]);
  }
  merged.block.insert(merged.block.end(), static_cast<std::size_t>(paddingZeros), 0);
  for (int position = newerStart + 1 + profile::kMergeSkippedHeader; position <= newerEnd;
       ++position) {
    merged.block.push_back(logbook.profileBuffer[position]);
  }
  merged.start = LastPositionInUse(logbook) + 1;
  merged.end = merged.start + olderBytes + paddingZeros + newerKeptBytes;
  return merged;
}

void PlaceMergedProfile(UnpackedLogbook& logbook, int newerProfile, const MergedProfile& merged) {
  int position = merged.start;
  for (std::uint8_t byte : merged.block) {
    logbook.profileBuffer[position++] = byte;
  }
  logbook.profileStart[newerProfile - 1] = merged.start;
  logbook.profileEnd[newerProfile - 1] = merged.end;
  for (int k = newerProfile; k <= logbook.profileCount - 1; ++k) {
    logbook.profileStart[k] = logbook.profileStart[k + 1];
    logbook.profileEnd[k] = logbook.profileEnd[k + 1];
  }
  --logbook.profileCount;
}

void RemoveDive(UnpackedLogbook& logbook, int dive) {
  for (int k = dive + 1; k <= logbook.diveCount; ++k) {
    logbook.logbookTable[k - 1] = logbook.logbookTable[k];
  }
  --logbook.diveCount;
}

}  // namespace

MergeResult MergeDive(UnpackedLogbook& logbook, int newerDive) {
  if (newerDive < 1 || newerDive > logbook.diveCount) {
    return MergeResult::NoSuchDive;
  }
  if (newerDive == 1) {
    return MergeResult::FirstDive;
  }
  const std::optional<int> interval =
      DecodeSurfaceInterval(logbook.logbookTable[newerDive], newerDive);
  if (const std::optional<MergeResult> refusal = RefusalOfTheInterval(interval)) {
    return *refusal;
  }
  // A merge whose sums the entry cannot hold is refused as a whole, never half made.
  const MergedEntry entry = MergedEntryOf(logbook, newerDive);
  if (const std::optional<MergeResult> refusal = RefusalOfTheSums(entry)) {
    return *refusal;
  }
  // The older dive has no profile when the newer one's is the first: the index stays, so the
  // merged dive keeps the newer dive's profile.
  const int newerProfile = ProfileOfDive(logbook, newerDive);  // p
  std::optional<MergedProfile> profile;
  if (newerProfile >= 2) {
    profile = BuildMergedProfile(logbook, newerProfile, *interval);
    if (profile->end > kProfileBufferSize) {
      return MergeResult::ProfileBufferFull;
    }
  }

  WriteMergedEntry(logbook.logbookTable[newerDive - 1], logbook.logbookTable[newerDive], entry);
  if (profile) {
    PlaceMergedProfile(logbook, newerProfile, *profile);
  }
  RemoveDive(logbook, newerDive);
  return MergeResult::Merged;
}

}  // namespace yaro
