// The core's fixed texts (the transfer's messages, the reception's status lines, the dive list's
// header) as yaro-cli prints them, in the chosen language.
#pragma once

#include <string>

namespace yaro::cli {

std::string FixedCoreText(const char* germanText);

}  // namespace yaro::cli
