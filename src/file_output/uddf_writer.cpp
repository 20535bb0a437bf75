/*
 * Builds the whole UDDF text in memory before the file is touched, then passes its bytes to the
 * atomic write.
 */
#include "file_output/uddf_writer.h"

#include <cstdint>
#include <span>

#include "file_output/uddf_document.h"
#include "files/atomic_file.h"

namespace yaro {

void WriteUddfFile(const std::string& path, const UddfInput& input) {
  const QByteArray document = UddfDocument(input);
  // Only a view: document must live until the write returns.
  const std::span<const std::uint8_t> bytes(
      reinterpret_cast<const std::uint8_t*>(document.constData()),
      static_cast<std::size_t>(document.size()));
  WriteFileAtomically(path, bytes, ExistingFile::Keep);
}

}  // namespace yaro
