// The texts of the computer info panel above the dive list.
#pragma once

#include <cstdint>
#include <string>

#include "image/local_date_time.h"
#include "image/memory_image.h"
#include "texts/core_text.h"

namespace yaro {

// The name of a model code, or an empty string for a code the program does not know.
std::string ModelName(std::uint8_t modelByte);

// The model as the panel and the UDDF file name it: an unknown code by its number.
CoreText ModelCaption(std::uint8_t modelByte);

// The same in German.
std::string ModelText(std::uint8_t modelByte);

struct ComputerInfoTexts {
  CoreText model;            // modelLabel; names an unknown code by its number
  std::string diveCount;     // diveCountLabel, "Tauchgänge:"
  std::string totalDives;    // totalDivesLabel, "Gesamt TG:"
  std::string profiles;      // profileCountLabel, "Profile:"
  std::string battery;       // batteryLabel, "Batterie:"
  std::string serialNumber;  // serialNumberLabel, "Aladin Serial #"
  std::string systemDate;    // systemDateLabel, "System Datum:"
  std::string computerDate;  // deviceDateLabel, "Aladin Datum:"
};

// The panel of an image whose list holds diveCount dives, received at transferTime.
ComputerInfoTexts ComputerInfo(const MemoryImage& image, int diveCount,
                               const LocalDateTime& transferTime);

// "DD.MM.YYYY  HH:MM"
std::string FormatDateTime(std::int32_t year, std::int32_t month, std::int32_t day,
                           std::int32_t hour, std::int32_t minute);

}  // namespace yaro
