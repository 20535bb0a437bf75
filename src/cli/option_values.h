// The values of yaro-cli's options, read strictly: a value that is not exactly what the option
// expects is a UsageError, never a guess.
#pragma once

#include <string>

#include "image/local_date_time.h"

namespace yaro::cli {

// "YYYY-MM-DD HH:MM:SS" with every field at its full width, a real calendar date and clock time.
LocalDateTime ParseTransferTime(const std::string& text);

// A dive number: decimal digits only, no sign or blank.
int ParseDiveNumber(const std::string& text, const std::string& option);

// The number of a memory image in a UDDF file: decimal digits only, from 1.
int ParseDumpIndex(const std::string& text);

// A dive computer's serial number as the archive names its folder: six digits, "034721".
std::string ParseSerialNumberName(const std::string& text);

// One character, in UTF-8: not a digit, a line break or a control character, which would make the
// depth unreadable or break the list's lines, and none that XML cannot hold (U+FFFE, U+FFFF).
std::string ParseDecimalSeparator(const std::string& text);

}  // namespace yaro::cli
