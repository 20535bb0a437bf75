#pragma once

#include "image/unpacked_logbook.h"

namespace yaro {

// What became of a merge: made, or the reason it was refused.
enum class MergeResult {
  Merged,
  NoSuchDive,         // not a dive of the list; 0 is the separator line
  FirstDive,          // dive 1 has no dive before it
  NoSurfaceInterval,  // the dive has no surface interval before it
  IntervalTooLong,    // more than 10 minutes at the surface
  DiveTimeTooLong,    // the summed dive time above 259 minutes
  AirUsedTooLarge,    // the summed air used above 255 bar
  ProfileBufferFull,  // the merged profile would not fit behind the data in use
};

// Merges dive newerDive into the one before it when the surface interval between them is at most
// 10 minutes. Anything but Merged leaves everything as it was.
MergeResult MergeDive(UnpackedLogbook& logbook, int newerDive);

}  // namespace yaro
