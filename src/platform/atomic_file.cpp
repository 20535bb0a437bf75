/*
 * Writes the bytes to a new temporary file in the target's own folder, syncs and closes it, and
 * only then moves it to the target name, so that other programs find there either the former state
 * or the complete content. The write and move steps return errno values; the public function then
 * removes the temporary file and throws with a German message. Whether an existing target is kept
 * or replaced is settled by the move itself, not by an earlier check that could be outdated.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

#include "platform/removed_on_signal.h"
#include "platform/system_reason.h"
#include "transfer/user_messages.h"

namespace yaro {

namespace {

struct TemporaryFile {
  std::string path;
  int descriptor = -1;
  std::optional<RemovedOnSignal> removedOnSignal;
};

// ".yaro-" and six letters or digits: as short as this, it fits beside a name of any legal length.
std::string TemporaryName(std::random_device& random) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = ".yaro-";
  for (int i = 0; i < 6; ++i) {
    name += kLetters[random() % (sizeof kLetters - 1)];
  }
  return name;
}

// A new file beside the target, so that the final move stays inside one file system. From its
// creation on, a signal that ends the program removes it.
void CreateTemporaryBeside(const std::string& target, TemporaryFile& temporary) {
  const std::filesystem::path folder = std::filesystem::path(target).parent_path();
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = (folder / TemporaryName(random)).string();
    // Held across both creation and registration, so that no signal falls in between and leaves a
    // file behind that nothing would remove.
    const SignalsHeld held;
    const int descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      temporary.path = candidate;
      temporary.descriptor = descriptor;
      temporary.removedOnSignal.emplace(candidate);
      return;
    }
    // Only a name already taken is worth another attempt; a missing folder or a refused permission
    // would fail the same way again.
    if (errno != EEXIST) {
      throw FileCreateError("Die Datei " + target +
                            " kann nicht angelegt werden: " + SystemReason(errno));
    }
  }
  throw FileCreateError("Die Datei " + target + " kann nicht angelegt werden");
}

// Writes, syncs and closes the file; returns 0 or the first error.
int WriteSyncClose(int descriptor, std::span<const std::uint8_t> bytes,
                   const FileWriteFunction& write) {
  std::size_t written = 0;
  // A write may take fewer bytes than offered: if 4096 of 10000 go out, the next call starts at
  // offset 4096 with 5904 left. Empty input skips the loop and gives an empty file.
  while (written < bytes.size()) {
    const std::ptrdiff_t n = write(descriptor, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      // A return of 0 sets no errno and could repeat forever, so it counts as an I/O error.
      const int error = n < 0 ? errno : EIO;
      ::close(descriptor);
      return error;
    }
    written += static_cast<std::size_t>(n);
  }
  // The content must reach the disk before the move, or a crash could leave the final name on an
  // incomplete file.
  if (::fsync(descriptor) != 0) {
    const int error = errno;
    ::close(descriptor);
    return error;
  }
  return ::close(descriptor) == 0 ? 0 : errno;
}

// Moves the finished file into place; never replaces what appeared at the target meanwhile.
int MoveWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef __linux__
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  // These two codes mean that the file system or the kernel lacks the no-replace rename; link then
  // does the job, since it too fails with EEXIST when the name is taken.
  if (errno != EINVAL && errno != ENOSYS) {
    return errno;
  }
#endif
  if (::link(from.c_str(), to.c_str()) != 0) {
    return errno;
  }
  ::unlink(from.c_str());
  return 0;
}

bool FolderExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes the new directory entry durable; failures are ignored, as the file is already in place. A
// bare file name has an empty parent, so the current folder is synced.
void SyncFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor >= 0) {
    ::fsync(descriptor);
    ::close(descriptor);
  }
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         ExistingFile existing) {
  WriteFileAtomically(path, bytes, existing,
                      [](int descriptor, const std::uint8_t* data, std::size_t count) {
                        return ::write(descriptor, data, count);
                      });
}

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         ExistingFile existing, const FileWriteFunction& write) {
  TemporaryFile temporary;
  CreateTemporaryBeside(path, temporary);
  if (const int error = WriteSyncClose(temporary.descriptor, bytes, write); error != 0) {
    ::unlink(temporary.path.c_str());
    throw FileAccessError("Fehler beim Schreiben der Datei " + path + ": " + SystemReason(error));
  }

  const int error = existing == ExistingFile::Keep
                        ? MoveWithoutReplacing(temporary.path, path)
                        : (::rename(temporary.path.c_str(), path.c_str()) == 0 ? 0 : errno);
  if (error != 0) {
    ::unlink(temporary.path.c_str());
    if (error == EEXIST && FolderExists(path)) {
      throw FileCreateError("Die Datei " + path +
                            " kann nicht angelegt werden: Ein Ordner steht an ihrer Stelle");
    }
    if (error == EEXIST) {
      throw FileExistsError(kFileExistsMessage);
    }
    throw FileAccessError("Die Datei " + path +
                          " kann nicht abgelegt werden: " + SystemReason(error));
  }
  SyncFolderOf(path);
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace yaro
