/*
 * Gathers the core writer's pieces, with the dumps packed by Bzip2Compressed, into one byte array.
 */
#include "file_output/uddf_document.h"

#include <string_view>

#include "export/uddf_document.h"
#include "memory_dump/memory_dump.h"

namespace yaro {

QByteArray UddfDocument(const UddfInput& input) {
  QByteArray document;
  WriteUddfDocument(input, Bzip2Compressed, [&](std::string_view piece) {
    // Copied at once, as the writer clears the viewed buffer after the call.
    document.append(piece.data(), static_cast<qsizetype>(piece.size()));
  });
  return document;
}

}  // namespace yaro
