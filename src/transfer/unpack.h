// Unpacking a checked image into LogbookTable, ProfileBuffer and the profile index.
#pragma once

#include <cstdint>

#include "transfer/shared_state.h"

namespace yaro {

// The entry's start stamp; 0 marks an empty entry.
std::uint32_t EntryTimeStamp(const LogbookEntry& entry);

void CopyLogbookArea(SharedState& state);
void LinearizeProfiles(SharedState& state);
void CountDives(SharedState& state);
void SortLogbook(SharedState& state);
void IndexProfiles(SharedState& state);

// CopyLogbookArea, LinearizeProfiles, CountDives, SortLogbook, IndexProfiles, in this order.
void UnpackImage(SharedState& state);

// Profiles belong to the newest dives: the number of dive j's profile, or 0 when it has none.
int ProfileOfDive(const SharedState& state, int dive);

}  // namespace yaro
