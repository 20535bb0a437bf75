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

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() { ::close(descriptor_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace

CoreText KindOfSpecialFile(mode_t mode) {
  return S_ISDIR(mode)                    ? CoreText(MarkedText("yaro::CoreTexts", "ein Ordner"))
         : S_ISCHR(mode) || S_ISBLK(mode) ? CoreText(MarkedText("yaro::CoreTexts", "ein Gerät"))
         : S_ISFIFO(mode) ? CoreText(MarkedText("yaro::CoreTexts", "eine benannte Pipe"))
                          : CoreText(MarkedText("yaro::CoreTexts", "ein Socket"));
}

FileStart ReadRegularFile(const std::string& path, std::size_t limit) {
  // Looked at before opening: opening a device can block or act on it (a serial port raises DTR).
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    RefuseWithSystemReason(path);
  }
  RequireRegular(path, info);

  // Non-blocking and checked again, in case something else was put at the path meanwhile.
  const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (opened < 0) {
    RefuseWithSystemReason(path);
  }
  const Descriptor file(opened);
  if (::fstat(file.get(), &info) != 0) {
    RefuseWithSystemReason(path);
  }
  RequireRegular(path, info);

  // One byte beyond the limit tells a longer file. Grown as the bytes come, since the size that
  // fstat reports is not to be trusted (files in /proc report none).
  std::vector<std::uint8_t> bytes;
  std::size_t got = 0;
  while (got <= limit) {
    bytes.resize(std::min(limit + 1, got + kChunkSize));
    const ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      RefuseWithSystemReason(path);
    }
    if (n == 0) {
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  const bool longer = got > limit;
  bytes.resize(longer ? limit : got);
  return {std::move(bytes), longer};
}

}  // namespace yaro
