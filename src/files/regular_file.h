// Reading a file that someone handed us: only a regular file, and only as much as is wanted, so
// that a device, a named pipe or a huge file neither blocks the program nor fills its memory.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/file_errors.h"
#include "texts/core_text.h"

namespace yaro {

struct FileStart {
  std::vector<std::uint8_t> bytes;  // at most the limit asked for
  bool longer = false;              // the file holds more than that
};

// Reads up to limit bytes of the regular file at path. Anything else (a folder, a device, a
// named pipe, a socket) is refused before it is opened. Throws FileAccessError, "Die Datei …
// kann nicht gelesen werden: …" with the reason (SystemReason), when it cannot be opened or read.
FileStart ReadRegularFile(const std::string& path, std::size_t limit);

// A regular file opened for reading piece by piece, so that a file of any size is read with little
// memory. Refused as ReadRegularFile refuses it; closed when the reader goes.
class RegularFileReader {
 public:
  explicit RegularFileReader(const std::string& path);
  ~RegularFileReader();
  RegularFileReader(const RegularFileReader&) = delete;
  RegularFileReader& operator=(const RegularFileReader&) = delete;

  // The next bytes of the file into the buffer, their count; 0 at its end. Throws
  // FileAccessError as ReadRegularFile does.
  std::size_t Read(std::span<std::uint8_t> buffer);
  // From the first byte again, of the same file even if another was put at the path meanwhile.
  void Rewind();

 private:
  std::string path_;
  int descriptor_ = -1;
};

// What a file that is no regular file is, for the diver: "ein Ordner", "ein Gerät", "eine
// benannte Pipe" or "ein Socket".
CoreText KindOfSpecialFile(mode_t mode);

}  // namespace yaro
