// The text of the settings file YARO.CFG: the logbook file path, the logbook program path and
// the port number, one a line, each line ended by CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/settings.h"
#include "texts/errors.h"

namespace yaro {

// The settings file holds something that is not a number where the port number belongs.
class InvalidNumberError : public YaroError {
 public:
  using YaroError::YaroError;
};

inline constexpr const char* kSettingsFileName = "YARO.CFG";

// logFilePath, logbookProgramPath and comPortNumber, as the file holds them.
std::string SettingsText(const Settings& settings);

// Reads logFilePath, logbookProgramPath and comPortNumber from the text, in this order. A line
// ends at LF, a CR before it included; a line missing at the end reads as empty and a missing
// number as 0. Throws InvalidNumberError when the number does not convert; the two paths are
// set by then.
void ReadSettingsText(Settings& settings, std::string_view text);

// The port number from the text after the second line: blanks, control characters and line
// ends skipped, then up to 32 characters up to the next one of them, in decimal with an
// optional sign or in hexadecimal after a "$". 0 when the text ends first. Throws
// InvalidNumberError for anything else or for a value beyond 32 bits.
std::int32_t ReadPortNumber(std::string_view text);

}  // namespace yaro
