#include "divelist/dive_list.h"

#include "decoding/calendar.h"

namespace yaro {

namespace {

std::string TwoDigits(long value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string NumberField(const Dive& dive) {
  const int n = dive.number;
  std::string field = std::to_string(n) + (dive.profile ? "*" : " ");
  return n < 10 ? "0" + field : field;
}

// Metres with two decimals, below 10 m with a leading zero: "08,40m". The decimals are written
// with the regional separator and without a trailing zero, which the suffix then adds back: "0m"
// after a single decimal, and ",00m", always with a comma, for whole metres.
std::string DepthField(const Dive& dive, const std::string& decimalSeparator) {
  const long c = dive.depthCentimetres;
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

std::string DiveTimeField(const Dive& dive) {
  const long t = dive.diveTimeMinutes;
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
std::string IntervalField(const Dive& dive) {
  if (!dive.surfaceIntervalMinutes) {
    return "";
  }
  const long i = *dive.surfaceIntervalMinutes;
  if (i < 10) {
    return "00:0" + std::to_string(i) + "#";
  }
  if (i < 60) {
    return "00:" + std::to_string(i);
  }
  return TwoDigits(i / 60) + ":" + TwoDigits(i % 60);
}

}  // namespace

std::string DiveDateText(const Dive& dive) {
  const CivilDate date = DateOfDayNumber(dive.dayNumber);
  return TwoDigits(date.day) + "." + TwoDigits(date.month) + "." + std::to_string(date.year);
}

std::string DiveTimeText(const Dive& dive) {
  const long m = dive.startMinute;
  return TwoDigits(m / 60) + ":" + TwoDigits(m % 60);
}

std::string FormatDiveLine(const Dive& dive, const std::string& decimalSeparator) {
  return NumberField(dive) + " " + DiveDateText(dive) + "  " + DiveTimeText(dive) + "  " +
         DepthField(dive, decimalSeparator) + "  " + DiveTimeField(dive) + "  " +
         IntervalField(dive);
}

std::vector<std::string> DiveListLines(const DecodedTransfer& transfer,
                                       const std::string& decimalSeparator) {
  std::vector<std::string> lines;
  for (auto dive = transfer.dives.rbegin(); dive != transfer.dives.rend(); ++dive) {
    lines.push_back(FormatDiveLine(*dive, decimalSeparator));
  }
  lines.emplace_back(kSeparatorLine);
  return lines;
}

int DiveOfListIndex(int lineCount, int index) {
  return lineCount - 1 - index;
}

}  // namespace yaro
