#include "divelist/dive_list.h"

#include "decoding/calendar.h"
#include "decoding/device_clock.h"
#include "decoding/entry_decoders.h"

namespace yaro {

namespace {

std::string TwoDigits(long value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string NumberField(const SharedState& state, int n) {
  std::string field = std::to_string(n) + (n > state.DiveCount - state.ProfileCount ? "*" : " ");
  return n < 10 ? "0" + field : field;
}

std::string DateField(const SharedState& state) {
  const auto& rec = state.ExportRecord;
  const long dayNumber = rec[record::kDayNumber] + 256L * rec[record::kDayNumber + 1] +
                         65536L * rec[record::kDayNumber + 2];
  const CivilDate date = DateOfDayNumber(dayNumber);
  return TwoDigits(date.day) + "." + TwoDigits(date.month) + "." + std::to_string(date.year);
}

std::string TimeField(const SharedState& state) {
  const long m = RecordField16(state, record::kStartMinute);
  return TwoDigits(m / 60) + ":" + TwoDigits(m % 60);
}

// Metres with two decimals, below 10 m with a leading zero: "08,40m". The decimals are written
// with the regional separator and without a trailing zero, which the suffix then adds back: "0m"
// after a single decimal, and ",00m", always with a comma, for whole metres.
std::string DepthField(const SharedState& state, const std::string& decimalSeparator) {
  const long c = RecordField16(state, record::kDepth);
  std::string field = c < 1000 ? "0" : "";
  field += std::to_string(c / 100);
  const long hundredths = c % 100;
  if (hundredths != 0) {
    field += decimalSeparator +
             (hundredths % 10 == 0 ? std::to_string(hundredths / 10) : TwoDigits(hundredths));
  }
  if (hundredths == 0) {
    field += ",00m";
  } else if (hundredths % 10 == 0) {
    field += "0m";
  } else {
    field += "m";
  }
  return field;
}

std::string DiveTimeField(const SharedState& state) {
  const long t = RecordField16(state, record::kDiveTime);
  std::string field;
  if (t < 10) {
    field += " ";
  }
  if (t < 100) {
    field += " ";
  }
  return field + std::to_string(t) + "min";
}

// "#" marks an interval of under 10 minutes, 0 included.
std::string IntervalField(const SharedState& state) {
  const auto& rec = state.ExportRecord;
  if (rec[record::kSurfaceInterval] == 0xFF && rec[record::kSurfaceInterval + 1] == 0x7F) {
    return "";
  }
  const long i = RecordField16(state, record::kSurfaceInterval);
  if (i < 10) {
    return "00:0" + std::to_string(i) + "#";
  }
  if (i < 60) {
    return "00:" + std::to_string(i);
  }
  return TwoDigits(i / 60) + ":" + TwoDigits(i % 60);
}

}  // namespace

std::string FormatDiveLine(SharedState& state, int n, const std::string& decimalSeparator) {
  DecodeDiveDateTime(state, n);
  const std::string number = NumberField(state, n);
  const std::string date = DateField(state);
  const std::string time = TimeField(state);
  DecodeDepth(state, n);
  const std::string depth = DepthField(state, decimalSeparator);
  DecodeDiveTime(state, n);
  const std::string diveTime = DiveTimeField(state);
  DecodeSurfaceInterval(state, n);
  const std::string interval = IntervalField(state);
  return number + " " + date + "  " + time + "  " + depth + "  " + diveTime + "  " + interval;
}

std::vector<std::string> DiveListLines(SharedState& state, const std::string& decimalSeparator) {
  std::vector<std::string> lines;
  for (int n = state.DiveCount; n >= state.SeparatorDive; --n) {
    lines.push_back(FormatDiveLine(state, n, decimalSeparator));
  }
  lines.emplace_back(kSeparatorLine);
  for (int n = state.SeparatorDive - 1; n >= 1; --n) {
    lines.push_back(FormatDiveLine(state, n, decimalSeparator));
  }
  return lines;
}

std::vector<std::string> FillDiveList(SharedState& state, const std::string& decimalSeparator) {
  state.SeparatorDive = 1;
  return DiveListLines(state, decimalSeparator);
}

int DiveOfListIndex(int lineCount, int index) {
  return lineCount - 1 - index;
}

}  // namespace yaro
