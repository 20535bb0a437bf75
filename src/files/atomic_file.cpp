#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string_view>

#include "files/file_behind_links.h"
#include "files/removed_on_signal.h"
#include "files/system_reason.h"
#include "transfer/user_messages.h"

namespace yaro {

namespace {

struct TemporaryFile {
  std::string path;
  int descriptor = -1;
  std::optional<RemovedOnSignal> removedOnSignal;
};

// ".yaro-" and six letters or digits: as short as this, it fits beside a name of any legal length.
constexpr std::string_view kTemporaryPrefix = ".yaro-";
constexpr std::string_view kTemporaryLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kTemporaryRandomLetters = 6;

std::string TemporaryName(std::random_device& random) {
  std::string name(kTemporaryPrefix);
  for (std::size_t i = 0; i < kTemporaryRandomLetters; ++i) {
    name += kTemporaryLetters[random() % kTemporaryLetters.size()];
  }
  return name;
}

// Creates a file where none is; from its creation on, a signal that ends the program removes it,
// or, once it is complete and onSignal says so, links it to target. Returns the descriptor, or -1
// with errno.
int CreateRemovedOnSignal(const std::string& path, const std::string& target, OnSignal onSignal,
                          std::optional<RemovedOnSignal>& removed) {
  const SignalsHeld held;
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor >= 0 && onSignal == OnSignal::PlaceACompleteFile) {
    removed.emplace(path, target);
  } else if (descriptor >= 0) {
    removed.emplace(path);
  }
  return descriptor;
}

// A new file beside the target, so that the final move stays inside one file system.
void CreateTemporaryBeside(const std::string& target, OnSignal onSignal, TemporaryFile& temporary) {
  const std::filesystem::path folder = std::filesystem::path(target).parent_path();
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = (folder / TemporaryName(random)).string();
    const int descriptor =
        CreateRemovedOnSignal(candidate, target, onSignal, temporary.removedOnSignal);
    if (descriptor >= 0) {
      temporary.path = candidate;
      temporary.descriptor = descriptor;
      return;
    }
    if (errno != EEXIST) {
      throw FileCreateError(
          CoreText(MarkedText("yaro::CoreTexts", "Die Datei %1 kann nicht angelegt werden: %2"),
                   {target, SystemReasonText(errno)}));
    }
  }
  throw FileCreateError(
      CoreText(MarkedText("yaro::CoreTexts", "Die Datei %1 kann nicht angelegt werden"), {target}));
}

[[noreturn]] void ThrowWriteError(const std::string& path, int error) {
  throw FileAccessError(
      CoreText(MarkedText("yaro::CoreTexts", "Fehler beim Schreiben der Datei %1: %2"),
               {path, SystemReasonText(error)}));
}

// A write of the file that failed, with its errno, on its way out of the content.
struct WriteFailure {
  int error;
};

void WriteAll(int descriptor, std::span<const std::uint8_t> bytes, const FileWriteFunction& write) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const std::ptrdiff_t n = write(descriptor, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      throw WriteFailure{n < 0 ? errno : EIO};
    }
    written += static_cast<std::size_t>(n);
  }
}

// Writes, syncs and closes the file, and tells removed when every byte is in; returns 0 or the
// first error. An exception of the content closes the file and passes on.
int WriteSyncClose(int descriptor, const FileContent& content, const FileCalls& calls,
                   std::optional<RemovedOnSignal>& removed) {
  try {
    content([&](std::span<const std::uint8_t> piece) { WriteAll(descriptor, piece, calls.write); });
  } catch (const WriteFailure& failure) {
    ::close(descriptor);
    return failure.error;
  } catch (...) {
    ::close(descriptor);
    throw;
  }
  if (removed) {
    removed->MarkComplete();
  }
  if (calls.sync(descriptor) != 0) {
    const int error = errno;
    ::close(descriptor);
    return error;
  }
  return ::close(descriptor) == 0 ? 0 : errno;
}

// WriteSyncClose, and the file at path removed again after any failure; a write error names
// namedInError, the file the caller asked for.
void WriteOrRemove(const std::string& path, int descriptor, const FileContent& content,
                   const FileCalls& calls, std::optional<RemovedOnSignal>& removed,
                   const std::string& namedInError) {
  int error = 0;
  try {
    error = WriteSyncClose(descriptor, content, calls, removed);
  } catch (...) {
    ::unlink(path.c_str());
    throw;
  }
  if (error != 0) {
    ::unlink(path.c_str());
    ThrowWriteError(namedInError, error);
  }
}

bool FolderExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

[[noreturn]] void ThrowNotPlaced(const std::string& path, int error) {
  if (error == EEXIST && FolderExists(path)) {
    throw FileCreateError(CoreText(
        MarkedText("yaro::CoreTexts",
                   "Die Datei %1 kann nicht angelegt werden: Ein Ordner steht an ihrer Stelle"),
        {path}));
  }
  if (error == EEXIST) {
    // The transfer's own words, marked here as well, so that it says them in English too.
    static_assert(std::string_view(kFileExistsMessage.German()) == "Fehler: Datei existiert!");
    throw FileExistsError(CoreText(MarkedText("yaro::CoreTexts", "Fehler: Datei existiert!")));
  }
  throw FileAccessError(
      CoreText(MarkedText("yaro::CoreTexts", "Die Datei %1 kann nicht abgelegt werden: %2"),
               {path, SystemReasonText(error)}));
}

// Where the file system cannot link: the file itself, created only where none is, written and
// synced; removed again when a step fails.
void WriteInPlace(const std::string& path, const FileContent& content, OnSignal onSignal,
                  const FileCalls& calls) {
  std::optional<RemovedOnSignal> removedOnSignal;
  const int descriptor = CreateRemovedOnSignal(path, path, onSignal, removedOnSignal);
  if (descriptor < 0) {
    ThrowNotPlaced(path, errno);
  }
  WriteOrRemove(path, descriptor, content, calls, removedOnSignal, path);
}

// What a file system says when it lacks a way of linking, rather than refusing this one.
bool Unsupported(int error) {
  return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

// Links the finished file into place; never replaces what appeared at the path meanwhile. Where
// the file system has no way of linking without replacing, the file is written in place instead.
// Returns 0 or the error that left the temporary file where it is.
int PlaceWithoutReplacing(TemporaryFile& temporary, const std::string& path,
                          const FileContent& content, OnSignal onSignal, const FileCalls& calls) {
  const char* from = temporary.path.c_str();
  if (calls.renameWithoutReplacing(from, path.c_str()) == 0) {
    return 0;
  }
  if (!Unsupported(errno)) {
    return errno;
  }
  if (calls.link(from, path.c_str()) == 0) {
    if (temporary.removedOnSignal) {
      temporary.removedOnSignal->MarkPlaced();
    }
    ::unlink(from);
    return 0;
  }
  // Refused for a file of our own, just made: EPERM says that there are no hard links at all, and
  // so does EMLINK for a file with one link (WebAssembly's file systems).
  if (!Unsupported(errno) && errno != EPERM && errno != EMLINK) {
    return errno;
  }
  ::unlink(from);
  temporary.removedOnSignal.reset();
  WriteInPlace(path, content, onSignal, calls);
  return 0;
}

void SyncFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor >= 0) {
    ::fsync(descriptor);
    ::close(descriptor);
  }
}

}  // namespace

FileCalls SystemFileCalls() {
  return {
      .write = [](int descriptor, const std::uint8_t* bytes,
                  std::size_t count) { return ::write(descriptor, bytes, count); },
      .renameWithoutReplacing =
          []([[maybe_unused]] const char* from, [[maybe_unused]] const char* to) {
#ifdef __linux__
            return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
            errno = ENOSYS;
            return -1;
#endif
          },
      .link = [](const char* from, const char* to) { return ::link(from, to); },
      .sync = [](int descriptor) { return ::fsync(descriptor); },
  };
}

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         ExistingFile existing) {
  WriteFileAtomically(path, bytes, existing, SystemFileCalls());
}

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         ExistingFile existing, const FileWriteFunction& write) {
  FileCalls calls = SystemFileCalls();
  calls.write = write;
  WriteFileAtomically(path, bytes, existing, calls);
}

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         ExistingFile existing, const FileCalls& calls) {
  WriteFileAtomically(
      path, [bytes](const FileBytesSink& sink) { sink(bytes); }, existing, calls);
}

void WriteFileAtomically(const std::string& path, const FileContent& content,
                         ExistingFile existing) {
  WriteFileAtomically(path, content, existing, SystemFileCalls());
}

void WriteFileAtomically(const std::string& path, const FileContent& content, ExistingFile existing,
                         const FileCalls& calls) {
  WriteFileAtomically(path, content, existing, OnSignal::RemoveTheFile, calls);
}

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         ExistingFile existing, OnSignal onSignal, const FileCalls& calls) {
  WriteFileAtomically(
      path, [bytes](const FileBytesSink& sink) { sink(bytes); }, existing, onSignal, calls);
}

void WriteFileAtomically(const std::string& path, const FileContent& content, ExistingFile existing,
                         OnSignal onSignal, const FileCalls& calls) {
  // A link to the file replaced stays: the file is written where it leads.
  const std::string target = existing == ExistingFile::Replace ? FileBehindLinks(path) : path;
  TemporaryFile temporary;
  CreateTemporaryBeside(target, onSignal, temporary);
  WriteOrRemove(temporary.path, temporary.descriptor, content, calls, temporary.removedOnSignal,
                target);

  const int error = existing == ExistingFile::Keep
                        ? PlaceWithoutReplacing(temporary, target, content, onSignal, calls)
                        : (::rename(temporary.path.c_str(), target.c_str()) == 0 ? 0 : errno);
  if (error != 0) {
    ::unlink(temporary.path.c_str());
    ThrowNotPlaced(target, error);
  }
  SyncFolderOf(target);
}

int MoveWithoutReplacing(const std::string& from, const std::string& to) {
  const FileCalls calls = SystemFileCalls();
  if (calls.renameWithoutReplacing(from.c_str(), to.c_str()) == 0) {
    return 0;
  }
  if (!Unsupported(errno)) {
    return errno;
  }
  if (calls.link(from.c_str(), to.c_str()) != 0) {
    return errno;
  }
  ::unlink(from.c_str());
  return 0;
}

bool IsTemporaryFileName(std::string_view name) {
  return name.size() == kTemporaryPrefix.size() + kTemporaryRandomLetters &&
         name.starts_with(kTemporaryPrefix) &&
         name.find_first_not_of(kTemporaryLetters, kTemporaryPrefix.size()) ==
             std::string_view::npos;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace yaro
