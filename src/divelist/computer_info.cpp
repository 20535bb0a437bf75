/*
 * Formats the values of the computer info panel as text, most of them read straight from image
 * bytes. ComputerInfo fills the panel through the helpers above it, and both dates go through
 * FormatDateTime so that they look the same. The model stays a CoreText, which ModelText turns
 * into German.
 */
#include "divelist/computer_info.h"

#include <array>
#include <cstdio>

#include "decoding/calendar.h"
#include "decoding/device_clock.h"
#include "decoding/serial_number.h"

namespace yaro {

std::string ModelName(std::uint8_t modelByte) {
  // Some names have two codes, as 31 and 63 do, so a name does not lead back to one code.
  // ModelCaption relies on the empty default to show the number instead.
  switch (modelByte) {
    case 28:
      return "Aladin Air";
    case 29:
    case 61:
      return "Spiro Monitor 2+";
    case 30:
      return "Aladin Sport";
    case 31:
    case 63:
      return "Aladin Pro";
    case 52:
    case 68:
      return "Aladin Air X";
    case 64:
      return "Mares Genius";
    case 72:
      return "Spiro Monitor 3 Air";
    case 179:
      return "Mares Guardian";
    case 244:
      return "Aladin Air X Nitrox";
    case 255:
      return "Aladin Pro Nitrox";
    default:
      return "";
  }
}

std::string FormatDateTime(std::int32_t year, std::int32_t month, std::int32_t day,
                           std::int32_t hour, std::int32_t minute) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%d  %02d:%02d", day, month, year, hour, minute);
  return text;
}

namespace {

// Adding 129, half of 258, makes the integer division round: 128 gives 12929 / 258 = 50, and the
// largest byte, 255, gives 99.
std::string BatteryText(std::uint8_t battery) {
  // b * 100 / 258 rounded; the device's scale never reaches 100 %.
  return std::to_string((battery * 100 + 129) / 258) + "%";
}

std::string SerialNumberText(const MemoryImage& image) {
  char text[16];
  const std::array<std::uint8_t, 3> number = SerialNumber(image);
  std::snprintf(text, sizeof text, "%02X %02X %02X", number[0], number[1], number[2]);
  return text;
}

std::string ComputerClockText(const MemoryImage& image) {
  const std::int64_t seconds = DeviceClock(image) / 2;  // half-second ticks, cut to the second
  // The clock counts from the start of 1 January 1994, so 172800 ticks are 86400 seconds and give
  // 2 January, 00:00.
  const CivilDate date = CivilFromDays(DaysFromCivil(1994, 1, 1) + seconds / 86400);
  const std::int64_t secondOfDay = seconds % 86400;
  // Second 45296 of the day is 12:34, its last 56 seconds dropped.
  return FormatDateTime(date.year, date.month, date.day, static_cast<int>(secondOfDay / 3600),
                        static_cast<int>(secondOfDay / 60 % 60));
}

}  // namespace

CoreText ModelCaption(std::uint8_t modelByte) {
  const std::string name = ModelName(modelByte);
  return name.empty() ? CoreText(MarkedText("yaro::CoreTexts", "Unbekanntes Modell (Code %1)"),
                                 {std::to_string(modelByte)})
                      : CoreText(name);
}

std::string ModelText(std::uint8_t modelByte) {
  return GermanText(ModelCaption(modelByte));
}

ComputerInfoTexts ComputerInfo(const MemoryImage& image, int diveCount,
                               const LocalDateTime& transferTime) {
  const std::uint8_t model = image[kModelByte];
  ComputerInfoTexts texts;
  texts.model = ModelCaption(model);
  texts.diveCount = std::to_string(diveCount);
  // The count spans two bytes: high 1 and low 44 give 300.
  texts.totalDives = std::to_string(image[kTotalDivesHigh] * 256 + image[kTotalDivesLow]);
  texts.profiles = std::to_string(image[kProfileCounterByte]);
  texts.battery = BatteryText(image[kBatteryByte]);
  texts.serialNumber = SerialNumberText(image);
  const LocalDateTime& t = transferTime;
  texts.systemDate = FormatDateTime(t.year, t.month, t.day, t.hour, t.minute);
  texts.computerDate = ComputerClockText(image);
  return texts;
}

}  // namespace yaro
