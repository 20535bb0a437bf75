#include "files/private_folder.h"

#include <sys/stat.h>

#include <cerrno>

#include "files/file_errors.h"
#include "files/system_reason.h"

namespace yaro {

void CreatePrivateFolder(const std::filesystem::path& folder) {
  std::error_code ignored;
  if (std::filesystem::is_directory(folder, ignored)) {
    return;
  }
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    if (made == made.root_path() || part.empty()) {
      continue;
    }
    // A folder made meanwhile by another program counts as there; a file in its place is named.
    if (::mkdir(made.c_str(), 0700) != 0) {
      const int error = errno;
      if (error != EEXIST || !std::filesystem::is_directory(made, ignored)) {
        throw FileCreateError(
            CoreText(MarkedText("yaro::CoreTexts", "Der Ordner %1 kann nicht angelegt werden: %2"),
                     {made.string(), SystemReasonText(error)}));
      }
    }
  }
}

}  // namespace yaro
