#include "divelist/dive_merge.h"

#include <algorithm>
#include <vector>

#include "decoding/entry_decoders.h"
#include "transfer/unpack.h"

namespace yaro {

namespace {

constexpr int kMaxMergeInterval = 10;    // minutes
constexpr int kMaxMergedDiveTime = 259;  // the most that byte 1 and bit 2 of byte 0 can hold
constexpr int kHeaderBytesAfterMarker = 21;

// The merged profile: the older profile with its marker, zeros that pad its samples to whole
// minutes plus one minute of zeros per minute at the surface, then the newer profile's samples.
struct MergedProfile {
  std::vector<std::uint8_t> block;
  int start = 0;
  int end = 0;
};

MergedProfile BuildMergedProfile(const SharedState& state, int p, int interval) {
  const int s1 = state.ProfileStart[p - 1];
  const int e1 = state.ProfileEnd[p - 1];
  const int s2 = state.ProfileStart[p];
  const int e2 = state.ProfileEnd[p];
  const int d1 = e1 - s1 - 1;
  int b = 0;
  for (int k = 1; k <= state.ProfileCount; ++k) {
    b = std::max(b, state.ProfileEnd[k]);
  }
  const int z = 6 - ((d1 - 22) % 7) + 7 * interval;
  const int l2 = std::max(e2 - s2 - kHeaderBytesAfterMarker, 0);

  MergedProfile merged;
  for (int position = s1; position <= e1 - 1; ++position) {
    merged.block.push_back(state.ProfileBuffer[position]);
  }
  merged.block.insert(merged.block.end(), static_cast<std::size_t>(z), 0);
  for (int position = s2 + kHeaderBytesAfterMarker + 1; position <= e2; ++position) {
    merged.block.push_back(state.ProfileBuffer[position]);
  }
  merged.start = b + 1;
  merged.end = b + 1 + d1 + z + l2;
  return merged;
}

void PlaceMergedProfile(SharedState& state, int p, const MergedProfile& merged) {
  int position = merged.start;
  for (std::uint8_t byte : merged.block) {
    state.ProfileBuffer[position++] = byte;
  }
  state.ProfileStart[p - 1] = merged.start;
  state.ProfileEnd[p - 1] = merged.end;
  for (int k = p; k <= state.ProfileCount - 1; ++k) {
    state.ProfileStart[k] = state.ProfileStart[k + 1];
    state.ProfileEnd[k] = state.ProfileEnd[k + 1];
  }
  --state.ProfileCount;
}

}  // namespace

MergeResult MergeDive(SharedState& state, int a) {
  if (a < 1 || a > state.DiveCount) {
    return MergeResult::NoSuchDive;
  }
  if (a == 1) {
    return MergeResult::FirstDive;
  }
  DecodeSurfaceInterval(state, a);
  const int interval = RecordField16(state, record::kSurfaceInterval);
  if (interval == kNoValue) {
    return MergeResult::NoSurfaceInterval;
  }
  if (interval > kMaxMergeInterval) {
    return MergeResult::IntervalTooLong;
  }
  state.MergeInterval = interval;

  DecodeDiveTime(state, a);
  const int timeA = RecordField16(state, record::kDiveTime);
  DecodeDiveTime(state, a - 1);
  const int s = timeA + RecordField16(state, record::kDiveTime);
  DecodeDepth(state, a);
  const int depthA = RecordField16(state, record::kDepth);
  DecodeDepth(state, a - 1);
  const int depthBefore = RecordField16(state, record::kDepth);

  LogbookEntry& older = state.LogbookTable[a - 1];
  const LogbookEntry& newer = state.LogbookTable[a];
  const int byte6Sum = older[6] + newer[6];
  // A merge whose sums the entry cannot hold is refused as a whole, never half made.
  if (s > kMaxMergedDiveTime) {
    return MergeResult::DiveTimeTooLong;
  }
  if (byte6Sum > 255) {
    return MergeResult::AirUsedTooLarge;
  }
  // The older dive has no profile when p is 1: the index stays, so the merged dive keeps dive
  // a's profile.
  const int p = ProfileOfDive(state, a);
  state.MergeProfile = p;
  MergedProfile merged;
  if (p >= 2) {
    merged = BuildMergedProfile(state, p, interval);
    if (merged.end > kProfileBufferSize) {
      return MergeResult::ProfileBufferFull;
    }
  }

  const int r = s >= 100 ? s - 100 : s;
  older[1] = static_cast<std::uint8_t>(16 * (r / 10) + r % 10);
  if (depthA > depthBefore) {
    older[2] = newer[2];
    older[3] = newer[3];
  }
  if (newer[11] < older[11]) {
    older[11] = newer[11];
  }
  older[6] = static_cast<std::uint8_t>(byte6Sum);
  older[0] = static_cast<std::uint8_t>(older[0] & newer[0]);
  older[0] = static_cast<std::uint8_t>(s >= 100 ? older[0] | 0x04 : older[0] & ~0x04);

  if (p >= 2) {
    PlaceMergedProfile(state, p, merged);
  }
  for (int k = a + 1; k <= state.DiveCount; ++k) {
    state.LogbookTable[k - 1] = state.LogbookTable[k];
  }
  --state.DiveCount;
  return MergeResult::Merged;
}

}  // namespace yaro
