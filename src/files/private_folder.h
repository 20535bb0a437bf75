// A folder of the user's own, made when a file is first saved into it.
#pragma once

#include <filesystem>

namespace yaro {

// Creates folder and the missing folders above it, each new one for the user alone (0700);
// folders that are there already are left as they are. Throws FileCreateError naming the first
// folder that could not be made, a file in its place included, and the system's reason.
void CreatePrivateFolder(const std::filesystem::path& folder);

}  // namespace yaro
