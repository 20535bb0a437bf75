#include "cli/output_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>

#include "files/system_reason.h"
#include "files/writable_folder.h"
#include "transfer/user_messages.h"

namespace yaro::cli {

namespace {

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

std::optional<std::string> WhyNotAWritableFolder(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    const int error = errno;
    if (error == ENOENT) {
      return "Der Ordner " + folder + " ist nicht vorhanden";
    }
    return "Der Ordner " + folder + " ist nicht zu erreichen (" + SystemReason(error) + ")";
  }
  if (!S_ISDIR(info.st_mode)) {
    return folder + " ist kein Ordner";
  }
  if (!IsWritableFolder(folder)) {
    const int error = errno;
    return "In den Ordner " + folder + " darf nicht geschrieben werden (" + SystemReason(error) +
           ")";
  }
  return std::nullopt;
}

std::optional<std::string> FolderRefusal(const std::string& path) {
  if (const auto why = WhyNotAWritableFolder(FolderOf(path))) {
    return "Die Datei " + path + " kann nicht angelegt werden: " + *why + ".";
  }
  return std::nullopt;
}

}  // namespace

bool RefuseOutputsWithoutAFolder(const Options& options, std::ostream& err) {
  for (const std::string* path : {&options.log, &options.uddf, &options.dump}) {
    if (path->empty()) {
      continue;
    }
    if (const auto refusal = FolderRefusal(*path)) {
      err << kFileAccessMessage << "\n" << *refusal << "\n";
      return true;
    }
  }
  return false;
}

}  // namespace yaro::cli
