#include "decoding/device_clock.h"

#include <cstddef>
#include <string>

#include "decoding/calendar.h"
#include "decoding/decoding_error.h"
#include "decoding/extended_real.h"
#include "transfer/unpack.h"

namespace yaro {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kLeadSeconds =
    60;  // a dive stamped at transfer time is shown a minute later
constexpr std::int64_t kDaysPerYear = 365;

ExtendedReal Real(std::int64_t value) {
  return ExtendedReal::FromInteger(value);
}

// The logbook record keeps the day number in its bytes 2 to 4 and the start minute in 6 and 7; a
// value they cannot hold is refused here, where the dive list meets it before the file does.
constexpr std::size_t kRecordDayNumber = 2;
constexpr std::size_t kRecordStartMinute = 6;

void CheckRecordByte(std::int64_t value, std::size_t offset, int k) {
  if (value < 0 || value > 255) {
    throw DecodingError(EntryText(k) + "Wert " + std::to_string(value) + " passt nicht in Byte " +
                        std::to_string(offset) + " des Logbuch-Datensatzes");
  }
}

}  // namespace

std::uint32_t DeviceClock(const MemoryImage& image) {
  return ReadBigEndian32(&image[kDeviceClockFirst]);
}

// The intermediate values are stored as doubles on the way; that decides the second at its edges,
// and at some whole days even the day.
std::int64_t ComputeClockOffset(const MemoryImage& image, const LocalDateTime& time) {
  const std::int64_t DaysPC =
      DaysFromCivil(time.year, time.month, time.day) - DaysFromCivil(1993, 12, 31);
  const std::int64_t P =
      DaysPC * kSecondsPerDay + time.hour * 3600 + time.minute * 60 + time.second + kLeadSeconds;

  const ExtendedReal C = Real(DeviceClock(image));
  const std::int32_t Y = TruncateToInt32(C * Kyear);
  const ExtendedReal q = RoundToDouble(C * Kyear);
  const std::int32_t D = TruncateToInt32((q - Real(Y)) * Real(kDaysPerYear));
  const std::int32_t N = TruncateToInt32(C * Kday) + 1;
  const ExtendedReal hd = RoundToDouble((q - Real(Y)) * Real(kDaysPerYear));
  const ExtendedReal hh = RoundToDouble((hd - Real(D)) * Real(24));
  const std::int32_t H = TruncateToInt32(hh);
  const ExtendedReal mm = RoundToDouble((hh - Real(H)) * Real(60));
  const std::int32_t M = TruncateToInt32(mm);
  const ExtendedReal ss = RoundToDouble((mm - Real(M)) * Real(60));
  const std::int32_t S = TruncateToInt32(ss);

  return 2 * (P - (N * kSecondsPerDay + H * 3600 + M * 60 + S));
}

// The time of day comes from the fraction of a 365-day year, stored as six-byte reals on the way,
// not from v modulo a day: that decides the minute at the edges.
DiveDateTime DecodeDiveDateTime(const LogbookEntry& entry, std::int64_t clockOffset, int k) {
  const std::uint32_t T = EntryTimeStamp(entry);
  const std::int64_t v = std::int64_t{T} + clockOffset;
  if (v < 0) {
    throw DecodingError(EntryText(k) + "Zeitstempel ergibt negative Zeit (" + std::to_string(v) +
                        ")");
  }
  const std::int32_t Y = TruncateToInt32(Real(v) * Kyear);
  const ExtendedReal r = RoundToSixByteReal(Real(v) * Kyear);
  const std::int32_t D = TruncateToInt32((r - Real(Y)) * Real(kDaysPerYear));

  const std::int64_t DayNumber = TruncateToInt32(Real(v) * Kday) + kDayNumber19940101;
  CheckRecordByte(DayNumber / 65536, kRecordDayNumber + 2, k);
  CheckRecordByte((DayNumber / 256) % 256, kRecordDayNumber + 1, k);
  CheckRecordByte(DayNumber % 256, kRecordDayNumber, k);

  const ExtendedReal r2 = RoundToSixByteReal((r - Real(Y)) * Real(kDaysPerYear));
  const ExtendedReal r3 = RoundToSixByteReal((r2 - Real(D)) * Real(24));
  const std::int32_t H = TruncateToInt32(r3);
  const ExtendedReal r4 = RoundToSixByteReal((r3 - Real(H)) * Real(60));
  const std::int32_t M = TruncateToInt32(r4);

  const std::int32_t StartMinute = H * 60 + M;
  CheckRecordByte(StartMinute / 256, kRecordStartMinute + 1, k);
  CheckRecordByte(StartMinute % 256, kRecordStartMinute, k);
  return {DayNumber, StartMinute};
}

}  // namespace yaro
