// The texts of the computer info panel above the dive list.
#pragma once

#include <cstdint>
#include <string>

#include "transfer/shared_state.h"

namespace yaro {

// The name of a model code, or an empty string for a code the program does not know.
std::string ModelName(std::uint8_t modelByte);

struct ComputerInfoTexts {
  std::string model;          // Label2; names an unknown code by its number
  std::string diveCount;      // Label9, "Tauchgänge:"
  std::string totalDives;     // Label4, "Gesamt TG:"
  std::string profiles;       // Label6, "Profile:"
  std::string battery;        // Label8, "Batterie:"
  std::string serialNumber;   // Label17, "Aladin Serial #"
  std::string systemDate;     // Label11, "System Datum:"
  std::string computerDate;   // Label13, "Aladin Datum:"
};

ComputerInfoTexts ComputerInfo(const SharedState& state);

// "DD.MM.YYYY  HH:MM"
std::string FormatDateTime(std::int32_t year, std::int32_t month, std::int32_t day,
                           std::int32_t hour, std::int32_t minute);

}  // namespace yaro
