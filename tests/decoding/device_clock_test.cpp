#include "decoding/device_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "decoding/decoding_error.h"
#include "decoding/entry_decoders.h"
#include "support/state_builder.h"

namespace yaro {
namespace {

using testing::SetDeviceClock;
using testing::SetStamp;

LocalDateTime At(int year, int month, int day, int hour, int minute, int second) {
  LocalDateTime time;
  time.year = static_cast<std::uint16_t>(year);
  time.month = static_cast<std::uint16_t>(month);
  time.day = static_cast<std::uint16_t>(day);
  time.hour = static_cast<std::uint16_t>(hour);
  time.minute = static_cast<std::uint16_t>(minute);
  time.second = static_cast<std::uint16_t>(second);
  return time;
}

std::int64_t ClockOffsetFor(const LocalDateTime& time, std::uint32_t deviceClock) {
  MemoryImage image{};
  SetDeviceClock(image, deviceClock);
  return ComputeClockOffset(image, time);
}

TEST(DeviceClock, IsBigEndianAtTheEndOfTheImage) {
  MemoryImage state{};
  state[2043] = 0x99;
  state[2044] = 0x12;
  state[2045] = 0x34;
  state[2046] = 0x56;
  state[2047] = 0x78;
  state[2048] = 0x99;
  EXPECT_EQ(DeviceClock(state), 0x12345678u);
}

struct OffsetCase {
  const char* name;
  LocalDateTime transferTime;
  std::uint32_t deviceClock;
  std::int64_t clockOffset;
};

class ComputeClockOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ComputeClockOffsetTest, RelatesTheDeviceClockToThePc) {
  const OffsetCase& c = GetParam();
  EXPECT_EQ(ClockOffsetFor(c.transferTime, c.deviceClock), c.clockOffset);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeClockOffsetTest,
    ::testing::Values(
        OffsetCase{"BothAtTheStartOf1994", At(1994, 1, 1, 0, 0, 0), 0, 120},
        OffsetCase{"June2000", At(2000, 6, 15, 14, 30, 20), 200000000, 207394160},
        OffsetCase{"March1999", At(1999, 3, 7, 9, 5, 44), 160000001, 166830408},
        // The stored doubles lose the whole second: S = 31 where exact arithmetic gives 32.
        OffsetCase{"WholeSecondLost", At(2000, 6, 15, 14, 30, 20), 207388624, 200005538},
        OffsetCase{"HalfSecondLater", At(2000, 6, 15, 14, 30, 20), 207388625, 200005536},
        // Clocks where storing one step's result as a double matters; the expected values are
        // those of the steps done in x87 long double. 2 * (86460 - 86400 - S) gives S.
        OffsetCase{"SecondsStoredAsDouble", At(1994, 1, 1, 0, 0, 0), 2, 118},
        OffsetCase{"MinutesStoredAsDouble", At(1994, 1, 1, 0, 0, 0), 6, 116},
        OffsetCase{"DayFractionStoredAsDouble", At(1994, 1, 1, 0, 0, 0), 26, 94},
        // On this whole day hd is stored as 5.0 while D is 4: H = 24, and a day is lost.
        OffsetCase{"FiveWholeDaysLoseADay", At(1994, 1, 1, 0, 0, 0), 864000, -1036680},
        // 2 * (12428 * 86400 + 13:36:03 + 60 - 86400) = 2^31 - 2
        OffsetCase{"LargestOffset", At(2028, 1, 10, 13, 36, 3), 0, 2147483646},
        // 2 * (23:58:59 + 60 - (2^31 - 2) / 2 - 1 - 86400) = -2^31
        OffsetCase{"SmallestOffset", At(1993, 12, 31, 23, 58, 59), 2147483647, -2147483647 - 1},
        // From 2028-01-10 13:37:04 on, a clock on real time has passed 2^31 ticks; the offset is
        // not bound to 32 bits. The expected values are those of the steps done in x87 long double.
        OffsetCase{"ClockPast2To31", At(2000, 6, 15, 14, 30, 20), 2147483648u, -1740089486},
        OffsetCase{"ClockAllOnes", At(2000, 6, 15, 14, 30, 20), 4294967295u, -3887573134},
        OffsetCase{"June2030OnRealTime", At(2030, 6, 1, 10, 0, 0), 2298312000u, 122},
        OffsetCase{"LastTickOnRealTime", At(2062, 1, 19, 3, 14, 7), 4294967295u, 120},
        OffsetCase{"OffsetPast2To31", At(2028, 1, 10, 13, 36, 4), 0, 2147483648},
        OffsetCase{"Year2040WithTheClockAtZero", At(2040, 3, 15, 9, 30, 0), 0, 2916068520},
        OffsetCase{"OffsetBelowMinus2To31", At(1993, 12, 31, 23, 58, 58), 2147483647, -2147483650}),
    [](const auto& info) { return info.param.name; });

// Half a second off a whole second, the stored doubles cannot move the second, so the offset is
// the exact 2 * (P - 86400 - (C - 1) / 2).
TEST(ComputeClockOffset, IsExactBetweenWholeSeconds) {
  const LocalDateTime transferTime = At(2010, 1, 1, 12, 0, 0);
  const std::int64_t P = 5845LL * 86400 + 12 * 3600 + 60;  // 5845 days after 1993-12-31
  for (std::int64_t C = 1; C <= 4294967295; C += 2 * 104729) {
    ASSERT_EQ(ClockOffsetFor(transferTime, static_cast<std::uint32_t>(C)), 2 * P - 172800 - (C - 1))
        << "device clock " << C;
  }
}

constexpr int kEntry = 5;

// A logbook whose entry kEntry carries the stamp, between neighbours with other stamps, and the
// clock offset it is decoded with.
struct Stamped {
  UnpackedLogbook logbook;
  std::int64_t clockOffset = 0;
};

Stamped StateWithStamp(std::int64_t clockOffset, std::uint32_t stamp) {
  Stamped state;
  state.clockOffset = clockOffset;
  SetStamp(state.logbook.logbookTable[kEntry - 1], 1000000);
  SetStamp(state.logbook.logbookTable[kEntry], stamp);
  SetStamp(state.logbook.logbookTable[kEntry + 1], 3000000);
  return state;
}

DiveDateTime Decoded(const Stamped& state) {
  return DecodeDiveDateTime(state.logbook.logbookTable[kEntry], state.clockOffset, kEntry);
}

struct DateCase {
  const char* name;
  std::int64_t clockOffset;
  std::uint32_t stamp;
  std::int64_t dayNumber;
  int startMinute;
};

class DecodeDiveDateTimeTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DecodeDiveDateTimeTest, GivesDayNumberAndStartMinute) {
  const DateCase& c = GetParam();
  const DiveDateTime start = Decoded(StateWithStamp(c.clockOffset, c.stamp));
  EXPECT_EQ(start.dayNumber, c.dayNumber);
  EXPECT_EQ(start.startMinute, c.startMinute);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeDiveDateTimeTest,
    ::testing::Values(DateCase{"StampZeroAfterTransferAtStartOf1994", 120, 0, 143906, 1},
                      DateCase{"June2000AtTheDeviceClock", 207394160, 200000000, 146263, 871},
                      DateCase{"June2000TwoHoursEarlier", 207394160, 199992800, 146263, 811},
                      DateCase{"March1999AtTheDeviceClock", 166830408, 160000001, 145797, 546},
                      // With no offset the stamp is v itself.
                      DateCase{"OneDayIsAWholeDay", 0, 172800, 143907, 1440},
                      DateCase{"ThreeDaysLoseAMinute", 0, 518400, 143909, 1439},
                      DateCase{"April1995SixPmLosesAMinute", 0, 82209600, 144381, 1079},
                      DateCase{"April1995HalfSecondAfterSixPm", 0, 82209601, 144381, 1080},
                      DateCase{"NewYear1995IsExact", 0, 63072000, 144271, 0},
                      DateCase{"HalfSecondBeforeOneMinute", 0, 119, 143906, 0},
                      DateCase{"OneMinute", 0, 120, 143906, 1},
                      DateCase{"LargestTime", 0, 2147483647, 156333, 817},
                      // Whole minutes where storing one step's result as a six-byte real matters.
                      DateCase{"DayFractionStoredAsSixByteReal", 0, 1080, 143906, 9},
                      DateCase{"HoursStoredAsSixByteReal", 0, 3240, 143906, 27},
                      DateCase{"MinutesStoredAsSixByteReal", 0, 2040, 143906, 17},
                      // v is the whole sum, not wrapped to 32 bits.
                      DateCase{"SumAbove2To32", 121, 4294967295u, 168761, 195},
                      DateCase{"StampAt2To31", 0, 2147483648u, 156333, 817},
                      DateCase{"StampNear2To32", 100, 4294967040u, 168761, 192},
                      // The clock on real time, the transfer on 2030-06-01 10:00:00.
                      DateCase{"MinuteBefore2To31Ticks", 122, 2147483528u, 156333, 817},
                      DateCase{"MinuteAfter2To31Ticks", 122, 2147483768u, 156333, 819},
                      DateCase{"June2030HourBeforeTransfer", 122, 2298304800u, 157206, 541},
                      DateCase{"LastTickOnRealTime", 120, 4294967295u, 168761, 195},
                      // The transfer on 2040-03-15 09:30:00 with the clock at 0.
                      DateCase{"Year2040StampZero", 2916068520, 0, 160781, 571},
                      DateCase{"NegativeOffset", -100, 220, 143906, 1}),
    [](const auto& info) { return info.param.name; });

// Whole days come from v alone: exact at every midnight and half a second before it.
TEST(DecodeDiveDateTime, DayIsExactOnWholeDays) {
  for (std::uint32_t day = 1; day <= 4294967295u / 172800; ++day) {
    Stamped state = StateWithStamp(0, day * 172800);
    ASSERT_EQ(Decoded(state).dayNumber, 143906 + day) << "day " << day;
    SetStamp(state.logbook.logbookTable[kEntry], day * 172800 - 1);
    ASSERT_EQ(Decoded(state).dayNumber, 143905 + day) << "day " << day;
  }
}

// Half a minute off a whole minute, the stored six-byte reals cannot move the minute.
TEST(DecodeDiveDateTime, StartMinuteIsExactBetweenWholeMinutes) {
  for (std::uint32_t minute = 0; minute < 4294967295u / 120; minute += 997) {
    const std::uint32_t v = minute * 120 + 60;
    ASSERT_EQ(Decoded(StateWithStamp(0, v)).startMinute, static_cast<int>((v % 172800) / 120))
        << "v " << v;
  }
}

struct NegativeCase {
  const char* name;
  std::int64_t clockOffset;
  std::uint32_t stamp;
  std::string message;
};

class DecodeDiveDateTimeErrorTest : public ::testing::TestWithParam<NegativeCase> {};

// The dive as a whole is not decoded either: no dive with half its values comes out.
TEST_P(DecodeDiveDateTimeErrorTest, ThrowsAndNoDiveIsDecoded) {
  const NegativeCase& c = GetParam();
  const Stamped state = StateWithStamp(c.clockOffset, c.stamp);
  try {
    Decoded(state);
    FAIL() << "no error";
  } catch (const DecodingError& error) {
    EXPECT_EQ(std::string(error.what()), c.message);
  }
  try {
    DecodeDive(state.logbook, state.clockOffset, 0, kEntry);
    FAIL() << "no error";
  } catch (const DecodingError& error) {
    EXPECT_EQ(std::string(error.what()), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeDiveDateTimeErrorTest,
    ::testing::Values(NegativeCase{"OffsetBelowStamp", -120, 0,
                                   "Logbuch-Eintrag 5: Zeitstempel ergibt negative Zeit (-120)"},
                      NegativeCase{
                          "OffsetFarBelowStamp", -3887573134, 2147483648u,
                          "Logbuch-Eintrag 5: Zeitstempel ergibt negative Zeit (-1740089486)"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace yaro
