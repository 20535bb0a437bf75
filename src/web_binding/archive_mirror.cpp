/*
 * Keeps an archive folder on disk in step with a copy held elsewhere as lists of ArchiveFile. Load
 * replaces the folder's content and takes a snapshot of inode, size and modification time per
 * file; Changes takes a new snapshot, compares it with the old one and reads just the files that
 * differ. The snapshot in seen_ is the state both share, so Changes answers relative to whichever
 * of the two ran last. Paths from the caller are checked in full before the disk is touched, and
 * failing system calls surface as filesystem_error.
 */
#include "web_binding/archive_mirror.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "files/private_folder.h"

namespace yaro {

namespace {

namespace fs = std::filesystem;

// The integer division drops what is finer than a millisecond: 1 s and 234567890 ns give 1234.
double MillisecondsOf(const struct timespec& time) {
  return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_nsec / 1000000);
}

// The way back from MillisecondsOf: 1234 gives 1 s and 234000000 ns. Rounding down with floor
// keeps the nanoseconds from going negative, as timespec requires, even for a time before 1970.
struct timespec TimeOf(double milliseconds) {
  const double seconds = std::floor(milliseconds / 1000.0);
  struct timespec time {};
  time.tv_sec = static_cast<time_t>(seconds);
  time.tv_nsec = static_cast<long>((milliseconds - seconds * 1000.0) * 1000000.0);
  return time;
}

// Goes through the path part by part, so "034721/../x" is refused although it would end up inside
// again. A trailing slash yields an empty last part and is refused too. An empty path has no parts
// to loop over, hence its own test at the start.
void RequireInside(const std::string& path) {
  const fs::path relative(path);
  bool inside = !path.empty() && relative.is_relative();
  for (const fs::path& part : relative) {
    inside = inside && !part.empty() && part != "." && part != "..";
  }
  if (!inside) {
    throw std::invalid_argument("not a path inside the archive: " + path);
  }
}

[[noreturn]] void ThrowSystemError(const fs::path& path) {
  throw fs::filesystem_error("archive file", path, std::error_code(errno, std::generic_category()));
}

void WriteFile(const fs::path& path, const ArchiveFile& file) {
  // O_TRUNC empties a file that is already there; the mode 0600 takes effect just for one created
  // here.
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    ThrowSystemError(path);
  }
  std::size_t written = 0;
  while (written < file.bytes.size()) {
    // write may take fewer bytes than offered, so each round goes on behind those already written;
    // an interrupted call is simply repeated.
    const ssize_t n = ::write(descriptor, file.bytes.data() + written, file.bytes.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      ::close(descriptor);
      ThrowSystemError(path);
    }
    written += static_cast<std::size_t>(n);
  }
  ::close(descriptor);
  // Set after the last write, which would otherwise move the time on again. With 0 the file keeps
  // the time at which it was written here.
  if (file.modified > 0) {
    const struct timespec times[2] = {TimeOf(file.modified), TimeOf(file.modified)};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
      ThrowSystemError(path);
    }
  }
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    ThrowSystemError(path);
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[16 * 1024];
  for (;;) {
    const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      ::close(descriptor);
      ThrowSystemError(path);
    }
    // A read of 0 bytes is the end of the file; a short read before it just means another round.
    if (n == 0) {
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(descriptor);
  return bytes;
}

// The regular files below the folder with their relative paths.
template <typename Each>
void ForEachFile(const fs::path& folder, Each each) {
  std::error_code error;
  // The error_code overload makes a missing folder count as having no files instead of throwing.
  if (!fs::is_directory(folder, error)) {
    return;
  }
  for (auto item = fs::recursive_directory_iterator(folder);
       item != fs::recursive_directory_iterator(); ++item) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link is passed over like a folder, even when it
    // points to a regular file.
    if (::lstat(item->path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      each(item->path().lexically_relative(folder).generic_string(), item->path(), info);
    }
  }
}

}  // namespace

std::vector<ArchiveFile> ArchiveFiles(const fs::path& folder) {
  // Directory iteration has no defined order; the map's keys put the files in order of their
  // relative paths.
  std::map<std::string, ArchiveFile> files;
  ForEachFile(folder,
              [&](const std::string& relative, const fs::path& path, const struct stat& info) {
                files[relative] = {relative, ReadFile(path), MillisecondsOf(info.st_mtim)};
              });
  std::vector<ArchiveFile> ordered;
  for (auto& [relative, file] : files) {
    ordered.push_back(std::move(file));
  }
  return ordered;
}

void WriteArchiveFiles(const fs::path& folder, const std::vector<ArchiveFile>& files) {
  // A loop of its own, so that one bad path in the list throws before the first file or folder is
  // made.
  for (const ArchiveFile& file : files) {
    RequireInside(file.path);
  }
  CreatePrivateFolder(folder);
  for (const ArchiveFile& file : files) {
    const fs::path path = folder / file.path;
    CreatePrivateFolder(path.parent_path());
    WriteFile(path, file);
  }
}

ArchiveMirror::ArchiveMirror(fs::path folder) : folder_(std::move(folder)) {}

void ArchiveMirror::Load(const std::vector<ArchiveFile>& files) {
  // WriteArchiveFiles checks the same paths, but by then remove_all would have deleted the old
  // content.
  for (const ArchiveFile& file : files) {
    RequireInside(file.path);
  }
  fs::remove_all(folder_);
  WriteArchiveFiles(folder_, files);
  // Taken from the disk rather than from the files given: the inodes exist only now, and a file
  // with modified 0 has got its time from the writing.
  seen_ = Look();
}

std::map<std::string, ArchiveMirror::Seen> ArchiveMirror::Look() const {
  std::map<std::string, Seen> seen;
  ForEachFile(folder_, [&](const std::string& relative, const fs::path&, const struct stat& info) {
    seen[relative] = {info.st_ino, static_cast<std::uintmax_t>(info.st_size),
                      MillisecondsOf(info.st_mtim)};
  });
  return seen;
}

ArchiveChanges ArchiveMirror::Changes() {
  std::map<std::string, Seen> now = Look();
  ArchiveChanges changes;
  for (const auto& [relative, seen] : now) {
    const auto before = seen_.find(relative);
    // A file moved to another name shows up twice: as written under the new path, and as removed
    // under the old one.
    if (before == seen_.end() || !(before->second == seen)) {
      changes.written.push_back({relative, ReadFile(folder_ / relative), seen.modified});
    }
  }
  for (const auto& [relative, seen] : seen_) {
    if (!now.contains(relative)) {
      changes.removed.push_back(relative);
    }
  }
  // Replaced last: if reading a file throws, the old snapshot stays and the next call reports the
  // same changes again.
  seen_ = std::move(now);
  return changes;
}

}  // namespace yaro
