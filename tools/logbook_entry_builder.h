// Logbook entries written from the values a diver reads in the list, field by field.
#pragma once

#include <cstdint>

#include "image/logbook_entry.h"

namespace yaro::tools {

std::uint8_t Bcd(int value);

// The smallest depth units that read back as the given centimetres.
int DepthUnits(int centimetres);

void SetDepthUnits(LogbookEntry& entry, int units);
void SetDepthCentimetres(LogbookEntry& entry, int centimetres);

// Dive times of 100 minutes and more set the hundreds bit of the flags.
void SetDiveTime(LogbookEntry& entry, int minutes);

// A negative interval leaves the entry without one.
void SetSurfaceInterval(LogbookEntry& entry, int minutes);

// The start in half-second ticks of the device clock.
void SetStamp(LogbookEntry& entry, std::uint32_t stamp);

// An entry with its start, dive time, depth and surface interval (negative: none); the other
// bytes 0.
LogbookEntry MakeEntry(std::uint32_t stamp, int minutes, int centimetres, int interval);

}  // namespace yaro::tools
