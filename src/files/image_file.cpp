#include "files/image_file.h"

#include <algorithm>

#include "files/file_errors.h"
#include "files/regular_file.h"

namespace yaro {

std::array<std::uint8_t, kImageSize> ReadImageFile(const std::string& path) {
  const FileStart file = ReadRegularFile(path, kImageSize);
  if (file.longer || file.bytes.size() != kImageSize) {
    const std::string size =
        file.longer ? "mehr als " + std::to_string(kImageSize) : std::to_string(file.bytes.size());
    throw FileAccessError("Die Datei " + path + " ist kein Speicherabbild: " + size + " statt " +
                          std::to_string(kImageSize) + " Bytes");
  }
  std::array<std::uint8_t, kImageSize> image{};
  std::copy(file.bytes.begin(), file.bytes.end(), image.begin());
  return image;
}

}  // namespace yaro
