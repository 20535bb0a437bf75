/*
 * Stands in for the file system during a transfer by appending each file's name and bytes to a
 * list in memory, so that every write succeeds and nothing reaches a disk.
 */
#include "web_binding/page_file_sink.h"

#include <string_view>

#include "export/uddf_document.h"
#include "export/uddf_input.h"
#include "memory_dump/memory_dump.h"
#include "program_version/program_version.h"

namespace yaro {

bool PageFileSink::FileExists(const std::string&) {
  return false;
}

FileWriteResult PageFileSink::WriteFile(const std::string& path,
                                        std::span<const std::uint8_t> bytes) {
  // Nothing is looked up by name: a path written twice gives two entries.
  files_.push_back({path, {bytes.begin(), bytes.end()}});
  return {FileWriteEnd::Written, ""};
}

FileWriteResult PageFileSink::WriteUddf(const std::string& path, const DecodedTransfer& transfer) {
  files_.push_back({path, UddfFileBytes(transfer)});
  return {FileWriteEnd::Written, ""};
}

std::vector<std::uint8_t> UddfFileBytes(const DecodedTransfer& transfer) {
  std::vector<std::uint8_t> bytes;
  // The document arrives in pieces, which are joined here in the order they come.
  WriteUddfDocument(
      UddfInputOf(transfer, ProgramVersion()), Bzip2Compressed,
      [&](std::string_view piece) { bytes.insert(bytes.end(), piece.begin(), piece.end()); });
  return bytes;
}

}  // namespace yaro
