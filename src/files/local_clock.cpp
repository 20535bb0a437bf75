/*
 * Breaks a moment down into the local calendar fields of a LocalDateTime; LocalNow reads the
 * system clock once, so that the milliseconds it adds come from the same reading as the other
 * fields.
 */
#include "files/local_clock.h"

#include <chrono>

namespace yaro {

LocalDateTime LocalNow() {
  const auto now = std::chrono::system_clock::now();
  LocalDateTime time = LocalDateTimeAt(std::chrono::system_clock::to_time_t(now));
  // The remainder is the part within the second: 1700000000123 ms leaves 123.
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  time.milliseconds = static_cast<std::uint16_t>(milliseconds);
  return time;
}

LocalDateTime LocalDateTimeAt(std::time_t seconds) {
  std::tm local{};
  ::localtime_r(&seconds, &local);
  LocalDateTime time;
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  time.year = static_cast<std::uint16_t>(local.tm_year + 1900);
  time.month = static_cast<std::uint16_t>(local.tm_mon + 1);
  time.dayOfWeek = static_cast<std::uint16_t>(local.tm_wday);
  time.day = static_cast<std::uint16_t>(local.tm_mday);
  time.hour = static_cast<std::uint16_t>(local.tm_hour);
  time.minute = static_cast<std::uint16_t>(local.tm_min);
  time.second = static_cast<std::uint16_t>(local.tm_sec);
  return time;
}

}  // namespace yaro
