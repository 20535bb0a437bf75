// A file replaced through a symbolic link stays linked: the new file goes where the link leads,
// not in the link's place.
#pragma once

#include <string>

#include "files/file_errors.h"

namespace yaro {

// The path itself when it is no symbolic link; else where its chain of links ends, which need not
// exist yet. Throws FileCreateError when the chain loops, cannot be read, or ends at something
// other than a regular file (a folder, a device, a named pipe, a socket), which a replacement must
// not take the place of.
std::string FileBehindLinks(const std::string& path);

}  // namespace yaro
