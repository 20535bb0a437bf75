// A memory image stored in a file, as the download's --dump writes it: exactly 2051 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "files/file_errors.h"
#include "image/image_layout.h"

namespace yaro {

// Throws FileAccessError when the file cannot be read (ReadRegularFile) or is not 2051 bytes
// long: "Die Datei … ist kein Speicherabbild: N statt 2051 Bytes", where a longer file is
// read only as far as "mehr als 2051".
std::array<std::uint8_t, kImageSize> ReadImageFile(const std::string& path);

}  // namespace yaro
