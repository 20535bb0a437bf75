/*
 * Checks that the output files asked for have folders that can take them, and words the first
 * reason why not. RefuseOutputsWithoutAFolder goes through the paths, WhyNotAWritableFolder finds
 * the reason, and FolderRefusal wraps it in a sentence about the file. An empty optional means no
 * objection all the way up.
 */
#include "cli/output_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>

#include "cli/cli_text.h"
#include "cli/core_text.h"
#include "cli/error_text.h"
#include "files/system_reason.h"
#include "files/writable_folder.h"
#include "transfer/user_messages.h"

namespace yaro::cli {

namespace {

// A bare "out.log" has an empty parent path and stands for the current folder; "logs/out.log"
// gives "logs".
std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

std::optional<std::string> WhyNotAWritableFolder(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    // Saved at once, because building the message may change errno.
    const int error = errno;
    if (error == ENOENT) {
      return Filled(Tr("yaro::cli", "Der Ordner %1 ist nicht vorhanden"), folder);
    }
    return Filled(Tr("yaro::cli", "Der Ordner %1 ist nicht zu erreichen (%2)"), folder,
                  ErrorText(SystemReasonText(error)));
  }
  if (!S_ISDIR(info.st_mode)) {
    return Filled(Tr("yaro::cli", "%1 ist kein Ordner"), folder);
  }
  if (!IsWritableFolder(folder)) {
    const int error = errno;
    return Filled(Tr("yaro::cli", "In den Ordner %1 darf nicht geschrieben werden (%2)"), folder,
                  ErrorText(SystemReasonText(error)));
  }
  return std::nullopt;
}

std::optional<std::string> FolderRefusal(const std::string& path) {
  if (const auto why = WhyNotAWritableFolder(FolderOf(path))) {
    return Filled(Tr("yaro::cli", "Die Datei %1 kann nicht angelegt werden: %2."), path, *why);
  }
  return std::nullopt;
}

}  // namespace

bool RefuseOutputsWithoutAFolder(const Options& options, std::ostream& err) {
  // Stops at the first refusal; an empty path is an output not asked for.
  for (const std::string* path : {&options.log, &options.uddf, &options.dump}) {
    if (path->empty()) {
      continue;
    }
    if (const auto refusal = FolderRefusal(*path)) {
      err << FixedCoreText(kFileAccessMessage) << "\n" << *refusal << "\n";
      return true;
    }
  }
  return false;
}

}  // namespace yaro::cli
