// Local times counted as the device counts them: seconds from 1994-01-01 00:00, its clock's epoch.
#pragma once

#include <cstdint>

namespace yaro::tools {

std::int64_t SecondsSince1994(int year, int month, int day, int hour, int minute, int second = 0);

}  // namespace yaro::tools
