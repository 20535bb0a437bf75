/*
 * Hands the transfer sequence's file steps to the atomic file layer, which is told to keep
 * existing files.
 */
#include "export/logbook_writer.h"

#include "platform/atomic_file.h"

namespace yaro {

bool LogbookWriter::FileExists(const std::string& path) {
  return yaro::FileExists(path);
}

void LogbookWriter::WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  WriteFileAtomically(path, bytes, ExistingFile::Keep);
}

}  // namespace yaro
