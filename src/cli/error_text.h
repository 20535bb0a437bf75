// The texts that the layers below the command line make (the core's errors, the files', the
// port's, the archive's sentences on what it left out, the system's reasons), as yaro-cli prints
// them: every such text goes through here, in the chosen language.
#pragma once

#include <exception>
#include <string>

#include "texts/core_text.h"

namespace yaro::cli {

std::string ErrorText(const std::exception& error);
std::string ErrorText(const CoreText& text);

}  // namespace yaro::cli
