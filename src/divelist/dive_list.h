// The lines of the dive list: one per dive, newest first, closed by the separator line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "decoding/dive.h"
#include "decoding/unpacked_transfer.h"
#include "image/unpacked_logbook.h"

namespace yaro {

inline constexpr const char* kSeparatorLine = "---------------------------------------------";
inline constexpr const char* kDiveListHeader =
    "TG     Datum     Uhrzeit   Tiefe  Tauchzeit Intervall";

// The line of a dive, "*" marking one with a profile; decimalSeparator is the user's regional
// decimal separator.
std::string FormatDiveLine(const Dive& dive, const std::string& decimalSeparator);

// The date and the start time as the line shows them: "01.09.2024", "12:20".
std::string DiveDateText(const Dive& dive);
std::string DiveTimeText(const Dive& dive);

// Dives DiveCount down to 1, decoded with the clock offset and the model byte, then the separator
// line.
std::vector<std::string> DiveListLines(const UnpackedLogbook& logbook, std::int64_t clockOffset,
                                       std::uint8_t model, const std::string& decimalSeparator);

// The list of a transfer's logbook as unpacked and merged.
std::vector<std::string> DiveListLines(const UnpackedTransfer& transfer,
                                       const std::string& decimalSeparator);

// The dive number a of a list line given by its 0-based index; 0 for the separator line.
int DiveOfListIndex(int lineCount, int index);

}  // namespace yaro
