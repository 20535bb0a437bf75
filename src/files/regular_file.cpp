#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/file_errors.h"
#include "files/system_reason.h"

namespace yaro {

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;

[[noreturn]] void Refuse(const std::string& path, const CoreText& reason) {
  throw FileAccessError(CoreText(
      MarkedText("yaro::CoreTexts", "Die Datei %1 kann nicht gelesen werden: %2"), {path, reason}));
}

[[noreturn]] void RefuseWithSystemReason(const std::string& path) {
  Refuse(path, SystemReasonText(errno));
}

void RequireRegular(const std::string& path, const struct stat& info) {
  if (S_ISREG(info.st_mode)) {
    return;
  }
  Refuse(path, CoreText(MarkedText("yaro::CoreTexts", "Sie ist %1, keine gewöhnliche Datei"),
                        {KindOfSpecialFile(info.st_mode)}));
}

}  // namespace

CoreText KindOfSpecialFile(mode_t mode) {
  return S_ISDIR(mode)                    ? CoreText(MarkedText("yaro::CoreTexts", "ein Ordner"))
         : S_ISCHR(mode) || S_ISBLK(mode) ? CoreText(MarkedText("yaro::CoreTexts", "ein Gerät"))
         : S_ISFIFO(mode) ? CoreText(MarkedText("yaro::CoreTexts", "eine benannte Pipe"))
                          : CoreText(MarkedText("yaro::CoreTexts", "ein Socket"));
}

RegularFileReader::RegularFileReader(const std::string& path) : path_(path) {
  // Looked at before opening: opening a device can block or act on it (a serial port raises DTR).
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    RefuseWithSystemReason(path);
  }
  RequireRegular(path, info);

  // Non-blocking and checked again, in case something else was put at the path meanwhile.
  descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor_ < 0) {
    RefuseWithSystemReason(path);
  }
  // A constructor that throws runs no destructor: the descriptor is closed here.
  if (::fstat(descriptor_, &info) != 0) {
    const int error = errno;
    ::close(descriptor_);
    errno = error;
    RefuseWithSystemReason(path);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(descriptor_);
    RequireRegular(path, info);
  }
}

RegularFileReader::~RegularFileReader() {
  ::close(descriptor_);
}

std::size_t RegularFileReader::Read(std::span<std::uint8_t> buffer) {
  while (true) {
    const ssize_t n = ::read(descriptor_, buffer.data(), buffer.size());
    if (n >= 0) {
      return static_cast<std::size_t>(n);
    }
    if (errno != EINTR) {
      RefuseWithSystemReason(path_);
    }
  }
}

void RegularFileReader::Rewind() {
  if (::lseek(descriptor_, 0, SEEK_SET) != 0) {
    RefuseWithSystemReason(path_);
  }
}

FileStart ReadRegularFile(const std::string& path, std::size_t limit) {
  RegularFileReader file(path);
  // One byte beyond the limit tells a longer file. Grown as the bytes come, since the size that
  // fstat reports is not to be trusted (files in /proc report none).
  std::vector<std::uint8_t> bytes;
  std::size_t got = 0;
  while (got <= limit) {
    bytes.resize(std::min(limit + 1, got + kChunkSize));
    const std::size_t n = file.Read(std::span(bytes).subspan(got));
    if (n == 0) {
      break;
    }
    got += n;
  }
  const bool longer = got > limit;
  bytes.resize(longer ? limit : got);
  return {std::move(bytes), longer};
}

}  // namespace yaro
