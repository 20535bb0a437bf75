/*
 * Unpacks the received image into the logbook and profile tables of SharedState. The logbook
 * entries are copied and sorted by time stamp, while the profile ring is laid out in one straight
 * run and indexed by its markers. UnpackImage keeps the order the steps need: sorting uses the
 * dive count, and indexing uses the straightened buffer and its length. Dives and profiles are
 * matched only by counting back from the newest.
 */
#include "transfer/unpack.h"

#include <optional>
#include <utility>
#include <vector>

#include "transfer/image_check.h"

namespace yaro {

std::uint32_t EntryTimeStamp(const LogbookEntry& entry) {
  return ReadBigEndian32(&entry[entry::kStampFirst]);
}

void CopyLogbookArea(SharedState& state) {
  for (int k = 1; k <= kEntryCount; ++k) {
    for (std::size_t j = 0; j < kEntrySize; ++j) {
      state.LogbookTable[k][j] = state.ImageBuffer[kLogbookAreaFirst + kEntrySize * (k - 1) + j];
    }
  }
}

static std::optional<int> FirstMarker(const SharedState& state, int firstOffset, int lastOffset) {
  for (int offset = firstOffset; offset <= lastOffset; ++offset) {
    if (state.ImageBuffer[static_cast<std::size_t>(offset)] == kProfileMarker) {
      return offset;
    }
  }
  return std::nullopt;
}

void LinearizeProfiles(SharedState& state) {
  // Cleared first, so that no marker of an earlier transfer is indexed as a profile of this one.
  state.ProfileBuffer.Fill(0);
  const int p = EndPointer(state);
  const int last = p + 4;  // the copy always ends with this offset

  // The forward scan stops at 1538: the device never puts a marker at offset 1539 first.
  std::optional<int> marker;
  // Above 1535 the forward scan would have no offsets left, as p + 3 passes 1538.
  if (p <= 1535) {
    marker = FirstMarker(state, p + 3, 1538);
  }
  if (!marker) {
    marker = FirstMarker(state, static_cast<int>(kProfileRingFirst), p + 3);
  }

  int position = 1;
  auto copy = [&](int fromOffset, int toOffset) {
    for (int offset = fromOffset; offset <= toOffset; ++offset) {
      state.ProfileBuffer[position++] = state.ImageBuffer[static_cast<std::size_t>(offset)];
    }
  };
  if (marker) {
    const int m = *marker;
    if (m <= p + 3) {
      copy(m, last);
    } else {
      // The oldest marker lies behind the end pointer, so the run goes to the ring's end and
      // continues at its start.
      copy(m, static_cast<int>(kProfileRingLast));
      copy(static_cast<int>(kProfileRingFirst), last);
    }
  }
  // One past the last byte copied: offsets 100 to 200 fill positions 1 to 101 and give 102.
  // Without a marker it is 1.
  state.ProfileLength = position;
}

void CountDives(SharedState& state) {
  int count = 0;
  // The first zero stamp ends the count, even if later entries are filled; the bound is tested
  // first, so a full table is not overrun.
  while (count < kEntryCount && EntryTimeStamp(state.LogbookTable[count + 1]) != 0) {
    ++count;
  }
  state.DiveCount = count;
}

void SortLogbook(SharedState& state) {
  for (int pass = 1; pass <= state.DiveCount - 1; ++pass) {
    for (int i = 1; i <= state.DiveCount - pass; ++i) {
      // Strictly less, so entries with equal stamps keep their order.
      if (EntryTimeStamp(state.LogbookTable[i + 1]) < EntryTimeStamp(state.LogbookTable[i])) {
        std::swap(state.LogbookTable[i], state.LogbookTable[i + 1]);
      }
    }
  }
}

void IndexProfiles(SharedState& state) {
  std::vector<int> markers;
  for (int position = 1; position <= kRingSize; ++position) {
    if (state.ProfileBuffer[position] == kProfileMarker) {
      markers.push_back(position);
    }
  }
  // The index holds 38 profiles; beyond that the newest ones, at the end of the buffer, count.
  const std::size_t skipped =
      markers.size() > static_cast<std::size_t>(kMaxProfiles) ? markers.size() - kMaxProfiles : 0;
  state.ProfileCount = 0;
  for (std::size_t m = skipped; m < markers.size(); ++m) {
    ++state.ProfileCount;
    state.ProfileStart[state.ProfileCount] = markers[m];
  }
  for (int k = 1; k <= state.ProfileCount - 1; ++k) {
    // An end is exclusive: it is the position of the next profile's marker.
    state.ProfileEnd[k] = state.ProfileStart[k + 1];
  }
  if (state.ProfileCount >= 1) {
    state.ProfileEnd[state.ProfileCount] = state.ProfileLength;
  }
}

void UnpackImage(SharedState& state) {
  CopyLogbookArea(state);
  LinearizeProfiles(state);
  CountDives(state);
  SortLogbook(state);
  IndexProfiles(state);
}

int ProfileOfDive(const SharedState& state, int dive) {
  // With 10 dives and 7 profiles, dive 10 has profile 7, dive 4 has profile 1, and dive 3 gives 0,
  // meaning none.
  const int profile = dive - (state.DiveCount - state.ProfileCount);
  return profile >= 1 ? profile : 0;
}

}  // namespace yaro
