// The lines of the dive list: one per dive, newest first, closed by the separator line.
#pragma once

#include <string>
#include <vector>
#include "texts/core_text.h"

#include "decoding/decoded_transfer.h"
#include "decoding/dive.h"

namespace yaro {

inline constexpr const char* kSeparatorLine = "---------------------------------------------";
inline constexpr MarkedText kDiveListHeader =
    MarkedText("yaro::CoreTexts", "TG     Datum     Uhrzeit   Tiefe  Tauchzeit Intervall");

// The line of a dive, "*" marking one with a profile; decimalSeparator is the user's regional
// decimal separator.
std::string FormatDiveLine(const Dive& dive, const std::string& decimalSeparator);

// The date and the start time as the line shows them: "01.09.2024", "12:20".
std::string DiveDateText(const Dive& dive);
std::string DiveTimeText(const Dive& dive);

// The dives newest first, then the separator line.
std::vector<std::string> DiveListLines(const DecodedTransfer& transfer,
                                       const std::string& decimalSeparator);

// The dive number a of a list line given by its 0-based index; 0 for the separator line.
int DiveOfListIndex(int lineCount, int index);

}  // namespace yaro
