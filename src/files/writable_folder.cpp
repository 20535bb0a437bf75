#include "files/writable_folder.h"

#include <fcntl.h>
#include <unistd.h>

namespace yaro {

bool IsWritableFolder(const std::filesystem::path& folder) {
  // AT_EACCESS: the effective ids and capabilities, which the creation uses; plain access()
  // would grant root every folder even when it has given up its override.
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace yaro
