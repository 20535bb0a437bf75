// Whether two paths lead to one file, so that writing one would destroy the other.
#pragma once

#include <string>

namespace yaro::cli {

// True when both name the same existing file (hard links included), or when they resolve to the
// same path: "." and ".." removed and links in the part that exists followed, as the system will
// when it creates the file.
bool NameTheSameFile(const std::string& first, const std::string& second);

}  // namespace yaro::cli
