/*
 * Encodes a dive's values into the bytes of a logbook entry. The setters for dive time and
 * interval share the flags byte and each changes its own bit there, so MakeEntry could call them
 * in another order.
 */
#include "logbook_entry_builder.h"

#include <stdexcept>
#include <string>

#include "big_endian.h"

namespace yaro::tools {

// Holds for 0 to 99: 47 becomes 0x47.
std::uint8_t Bcd(int value) {
  return static_cast<std::uint8_t>(value / 10 * 16 + value % 10);
}

int DepthUnits(int centimetres) {
  int units = centimetres * 512 / 125;
  // The division above rounds down, so one more unit may be needed: 800 cm gives 3276, which reads
  // back as 799, and 3277 is returned.
  while (units * 125 / 512 < centimetres) {
    ++units;
  }
  return units;
}

void SetDepthUnits(LogbookEntry& entry, int units) {
  entry[entry::kDepthHigh] = static_cast<std::uint8_t>(units >> 8);
  entry[entry::kDepthLow] = static_cast<std::uint8_t>(units & 0xFF);
}

void SetDepthCentimetres(LogbookEntry& entry, int centimetres) {
  SetDepthUnits(entry, DepthUnits(centimetres));
}

void SetDiveTime(LogbookEntry& entry, int minutes) {
  std::uint8_t& flags = entry[entry::kFlags];
  // Set or cleared, so an entry can be rewritten: 125 minutes sets the bit and stores 0x25.
  flags = static_cast<std::uint8_t>(minutes >= 100 ? flags | entry::kHundredMinutesBit
                                                   : flags & ~entry::kHundredMinutesBit);
  entry[entry::kDiveTime] = Bcd(minutes % 100);
}

void SetSurfaceInterval(LogbookEntry& entry, int minutes) {
  std::uint8_t& flags = entry[entry::kFlags];
  if (minutes < 0) {
    flags = static_cast<std::uint8_t>(flags & ~entry::kHasIntervalBit);
    return;
  }
  flags = static_cast<std::uint8_t>(flags | entry::kHasIntervalBit);
  // The hours byte holds two digits; beyond 99 hours the minutes byte takes the rest, up to its
  // own two digits.
  if (minutes > 99 * 60 + 99) {
    throw std::invalid_argument(
        "a surface interval the entry cannot hold: " + std::to_string(minutes) + " min");
  }
  // 83 minutes become 1 and 23; 6030 minutes, 100 hours and a half, become 99 hours and 90
  // minutes.
  const int hours = minutes / 60 > 99 ? 99 : minutes / 60;
  entry[entry::kIntervalHours] = Bcd(hours);
  entry[entry::kIntervalMinutes] = Bcd(minutes - 60 * hours);
}

void SetStamp(LogbookEntry& entry, std::uint32_t stamp) {
  WriteBigEndian32(stamp, &entry[entry::kStampFirst]);
}

LogbookEntry MakeEntry(std::uint32_t stamp, int minutes, int centimetres, int interval) {
  LogbookEntry entry{};
  SetStamp(entry, stamp);
  SetDiveTime(entry, minutes);
  SetDepthCentimetres(entry, centimetres);
  SetSurfaceInterval(entry, interval);
  return entry;
}

}  // namespace yaro::tools
