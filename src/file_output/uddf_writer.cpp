/*
 * Streams the generated document's text, as bytes, into the atomic file writer.
 */
#include "file_output/uddf_writer.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "export/uddf_document.h"
#include "files/atomic_file.h"
#include "memory_dump/memory_dump.h"

namespace yaro {

void WriteUddfFile(const std::string& path, const UddfInput& input) {
  WriteFileAtomically(
      path,
      [&](const FileBytesSink& file) {
        // Runs a second time where the file has to be written in place, so it must give the same
        // bytes again.
        WriteUddfDocument(input, Bzip2Compressed, [&](std::string_view piece) {
          file(std::span(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()));
        });
      },
      ExistingFile::Keep);
}

}  // namespace yaro
