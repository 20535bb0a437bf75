/*
 * Multiplies the days since 1994-01-01 by 86400 and adds the time of day: 1994-01-02 00:01 gives
 * 86460.
 */
#include "device_time.h"

#include "decoding/calendar.h"

namespace yaro::tools {

std::int64_t SecondsSince1994(int year, int month, int day, int hour, int minute, int second) {
  return (DaysFromCivil(year, month, day) - DaysFromCivil(1994, 1, 1)) * 86400 + hour * 3600 +
         minute * 60 + second;
}

}  // namespace yaro::tools
