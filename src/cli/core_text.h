// The core's fixed texts (the transfer's messages, the reception's status lines, the dive list's
// header) as yaro-cli prints them, in the chosen language.
#pragma once

#include <string>

#include "texts/core_text.h"

namespace yaro::cli {

std::string FixedCoreText(const CoreText& text);
std::string FixedCoreText(MarkedText german);

}  // namespace yaro::cli
