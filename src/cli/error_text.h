// The texts that the layers below the command line make (the core's errors, the files', the
// port's, the archive's sentences on what it left out, the system's reasons), as yaro-cli prints
// them: every such text goes through here.
#pragma once

#include <exception>
#include <string>

namespace yaro::cli {

// For now the error's own German text.
std::string ErrorText(const std::exception& error);

// A text such a layer has made already, kept as a sentence or a reason; for now as it is.
std::string ErrorText(const std::string& text);

}  // namespace yaro::cli
