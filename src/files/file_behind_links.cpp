/*
 * Walks a chain of symbolic links one step at a time, with lstat and read_symlink, until it
 * reaches something that is not a link. An end reached through a link is then checked for its
 * kind, and errors name the path first asked for, not the link in the middle.
 */
#include "files/file_behind_links.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "files/regular_file.h"
#include "files/system_reason.h"

namespace yaro {

namespace {

// As many links as the system follows in one path.
constexpr int kMostLinks = 40;

[[noreturn]] void Refuse(const std::string& path, const CoreText& reason) {
  throw FileCreateError(
      CoreText(MarkedText("yaro::CoreTexts", "Die Datei %1 kann nicht angelegt werden: %2"),
               {path, reason}));
}

void RequireRegularOrMissing(const std::string& link, const std::string& end) {
  struct stat info {};
  // A failing stat passes, so a link to a file that does not exist yet is accepted.
  if (::stat(end.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
    return;
  }
  Refuse(link, CoreText(MarkedText("yaro::CoreTexts",
                                   "Das Ziel der Verknüpfung ist %1, keine gewöhnliche Datei"),
                        {KindOfSpecialFile(info.st_mode)}));
}

}  // namespace

std::string FileBehindLinks(const std::string& path) {
  std::filesystem::path current = path;
  // Forty links are followed at most: with 40, the look at followed == 40 finds the end; with 41
  // it still finds a link, and the loop runs out into ELOOP.
  for (int followed = 0; followed <= kMostLinks; ++followed) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      // A path that is no link is returned unchecked, even when it is a folder.
      if (followed > 0) {
        RequireRegularOrMissing(path, current.string());
      }
      return current.string();
    }
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(current, error);
    if (error) {
      Refuse(path, SystemReasonText(error.value()));
    }
    // A relative link names its end from the link's own folder.
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  Refuse(path, SystemReasonText(ELOOP));
}

}  // namespace yaro
