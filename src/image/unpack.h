// Unpacking a checked image into its logbook entries, its profiles and their index.
#pragma once

#include <cstdint>

#include "image/memory_image.h"
#include "image/unpacked_logbook.h"

namespace yaro {

// The entry's start stamp; 0 marks an empty entry.
std::uint32_t EntryTimeStamp(const LogbookEntry& entry);

void CopyLogbookArea(const MemoryImage& image, UnpackedLogbook& logbook);
void LinearizeProfiles(const MemoryImage& image, UnpackedLogbook& logbook);
void CountDives(UnpackedLogbook& logbook);
void SortLogbook(UnpackedLogbook& logbook);
void IndexProfiles(UnpackedLogbook& logbook);

// CopyLogbookArea, LinearizeProfiles, CountDives, SortLogbook, IndexProfiles, in this order.
UnpackedLogbook UnpackImage(const MemoryImage& image);

// Profiles belong to the newest dives: the number of dive j's profile, or 0 when it has none.
int ProfileOfDive(const UnpackedLogbook& logbook, int dive);

}  // namespace yaro
