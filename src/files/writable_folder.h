// Whether the program may create files in a folder, asked before it tries.
#pragma once

#include <filesystem>

namespace yaro {

// True when this thread may create a file in folder: it may write and search it, by the
// effective user and capabilities that creating the file would be checked against, on a file
// system that is not mounted read-only. Root with its capabilities may write any folder of a
// writable file system. Nothing is created to find out; when false, errno holds the reason.
bool IsWritableFolder(const std::filesystem::path& folder);

}  // namespace yaro
