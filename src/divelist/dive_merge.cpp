#include "divelist/dive_merge.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "decoding/entry_decoders.h"
#include "transfer/logbook_entry.h"
#include "transfer/unpack.h"

namespace yaro {

namespace {

constexpr int kMaxMergeInterval = 10;    // minutes
constexpr int kMaxMergedDiveTime = 259;  // the most the dive-time digits and the 100 bit hold

// The merged profile: the older profile with its marker, zeros that pad its samples to whole
// minutes plus one minute of zeros per minute at the surface, then the newer profile's samples.
struct MergedProfile {
  std::vector<std::uint8_t> block;
  int start = 0;
  int end = 0;
};

MergedProfile BuildMergedProfile(const UnpackedLogbook& logbook, int p, int interval) {
  const int s1 = logbook.ProfileStart[p - 1];
  const int e1 = logbook.ProfileEnd[p - 1];
  const int s2 = logbook.ProfileStart[p];
  const int e2 = logbook.ProfileEnd[p];
  const int d1 = e1 - s1 - 1;
  int b = 0;
  for (int k = 1; k <= logbook.ProfileCount; ++k) {
    b = std::max(b, logbook.ProfileEnd[k]);
  }
  // Pads the older samples to whole groups (its % keeps the sign of a profile shorter than its
  // header), then one group of zeros per minute at the surface.
  const int z = profile::kGroupSize - 1 - ((d1 - profile::kFirstSample) % profile::kGroupSize) +
                profile::kGroupSize * interval;
  const int l2 = std::max(e2 - s2 - profile::kMergeSkippedHeader, 0);

  MergedProfile merged;
  for (int position = s1; position <= e1 - 1; ++position) {
    merged.block.push_back(logbook.ProfileBuffer[position]);
  }
  merged.block.insert(merged.block.end(), static_cast<std::size_t>(z), 0);
  for (int position = s2 + 1 + profile::kMergeSkippedHeader; position <= e2; ++position) {
    merged.block.push_back(logbook.ProfileBuffer[position]);
  }
  merged.start = b + 1;
  merged.end = b + 1 + d1 + z + l2;
  return merged;
}

void PlaceMergedProfile(UnpackedLogbook& logbook, int p, const MergedProfile& merged) {
  int position = merged.start;
  for (std::uint8_t byte : merged.block) {
    logbook.ProfileBuffer[position++] = byte;
  }
  logbook.ProfileStart[p - 1] = merged.start;
  logbook.ProfileEnd[p - 1] = merged.end;
  for (int k = p; k <= logbook.ProfileCount - 1; ++k) {
    logbook.ProfileStart[k] = logbook.ProfileStart[k + 1];
    logbook.ProfileEnd[k] = logbook.ProfileEnd[k + 1];
  }
  --logbook.ProfileCount;
}

}  // namespace

MergeResult MergeDive(UnpackedLogbook& logbook, int a) {
  if (a < 1 || a > logbook.DiveCount) {
    return MergeResult::NoSuchDive;
  }
  if (a == 1) {
    return MergeResult::FirstDive;
  }
  LogbookEntry& older = logbook.LogbookTable[a - 1];
  const LogbookEntry& newer = logbook.LogbookTable[a];
  const std::optional<int> interval = DecodeSurfaceInterval(newer, a);
  if (!interval) {
    return MergeResult::NoSurfaceInterval;
  }
  if (*interval > kMaxMergeInterval) {
    return MergeResult::IntervalTooLong;
  }

  const int timeA = DecodeDiveTime(logbook, a);
  const int s = timeA + DecodeDiveTime(logbook, a - 1);
  const int depthA = DecodeDepth(newer);
  const int depthBefore = DecodeDepth(older);

  const int airSum = older[entry::kAirUsed] + newer[entry::kAirUsed];
  // A merge whose sums the entry cannot hold is refused as a whole, never half made.
  if (s > kMaxMergedDiveTime) {
    return MergeResult::DiveTimeTooLong;
  }
  if (airSum > 255) {
    return MergeResult::AirUsedTooLarge;
  }
  // The older dive has no profile when p is 1: the index stays, so the merged dive keeps dive
  // a's profile.
  const int p = ProfileOfDive(logbook, a);
  MergedProfile merged;
  if (p >= 2) {
    merged = BuildMergedProfile(logbook, p, *interval);
    if (merged.end > kProfileBufferSize) {
      return MergeResult::ProfileBufferFull;
    }
  }

  const int r = s >= 100 ? s - 100 : s;
  older[entry::kDiveTime] = static_cast<std::uint8_t>(16 * (r / 10) + r % 10);
  if (depthA > depthBefore) {
    older[entry::kDepthHigh] = newer[entry::kDepthHigh];
    older[entry::kDepthLow] = newer[entry::kDepthLow];
  }
  if (newer[entry::kColdestWater] < older[entry::kColdestWater]) {
    older[entry::kColdestWater] = newer[entry::kColdestWater];
  }
  older[entry::kAirUsed] = static_cast<std::uint8_t>(airSum);
  std::uint8_t& flags = older[entry::kFlags];
  flags = static_cast<std::uint8_t>(flags & newer[entry::kFlags]);
  flags = static_cast<std::uint8_t>(s >= 100 ? flags | entry::kHundredMinutesBit
                                             : flags & ~entry::kHundredMinutesBit);

  if (p >= 2) {
    PlaceMergedProfile(logbook, p, merged);
  }
  for (int k = a + 1; k <= logbook.DiveCount; ++k) {
    logbook.LogbookTable[k - 1] = logbook.LogbookTable[k];
  }
  --logbook.DiveCount;
  return MergeResult::Merged;
}

}  // namespace yaro
