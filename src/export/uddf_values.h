// The values of the logbook as a UDDF file writes them: SI units, numbers with a point and
// without needless zeros, local times without a zone.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "decoding/dive.h"
#include "image/local_date_time.h"

namespace yaro {

// A count of hundredths as a decimal: 1850 gives "18.5", 29315 "293.15", -5 "-0.05", 0 "0".
std::string HundredthsText(std::int64_t hundredths);

std::string MetresText(int centimetres);        // 1850 gives "18.5"
std::string KelvinText(int hundredthsCelsius);  // 2000 gives "293.15"

// "YYYY-MM-DDThh:mm:00"; a start minute of 1440 is 00:00 of the next day.
std::string DiveStartText(std::int64_t dayNumber, int startMinute);

// "YYYY-MM-DDThh:mm:ss"
std::string DateTimeText(const LocalDateTime& time);

// Six uppercase hexadecimal digits in the given order: 03 47 21 gives "034721".
std::string SerialNumberText(const std::array<std::uint8_t, 3>& serialNumber);

// The dives cut into repetition groups: a dive without a surface interval before it starts a
// new group, and so does the first dive.
std::vector<std::span<const Dive>> RepetitionGroups(std::span<const Dive> dives);

}  // namespace yaro
