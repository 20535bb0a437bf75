/*
 * Accepts a file as a memory image by its length alone and copies it into a fixed-size array; the
 * content is not examined.
 */
#include "files/image_file.h"

#include <algorithm>

#include "files/file_errors.h"
#include "files/regular_file.h"

namespace yaro {

std::array<std::uint8_t, kImageSize> ReadImageFile(const std::string& path) {
  const FileStart file = ReadRegularFile(path, kImageSize);
  // The flag must be tested beside the size: a file of 2052 bytes comes back cut to 2051 with
  // longer set, so its size alone would look right.
  if (file.longer || file.bytes.size() != kImageSize) {
    const std::string expected = std::to_string(kImageSize);
    throw FileAccessError(
        file.longer
            ? CoreText(
                  MarkedText("yaro::CoreTexts",
                             "Die Datei %1 ist kein Speicherabbild: mehr als %2 statt %2 Bytes"),
                  {path, expected})
            : CoreText(MarkedText("yaro::CoreTexts",
                                  "Die Datei %1 ist kein Speicherabbild: %2 statt %3 Bytes"),
                       {path, std::to_string(file.bytes.size()), expected}));
  }
  std::array<std::uint8_t, kImageSize> image{};
  std::copy(file.bytes.begin(), file.bytes.end(), image.begin());
  return image;
}

}  // namespace yaro
