/*
 * Reopens a download from one of the dumps in a file. With a single dump the caller is not asked;
 * with several, the numbered descriptions go to the choice callback, and its answer indexes the
 * same entries.
 */
#include "desktop/uddf_download.h"

#include <vector>

#include "file_output/uddf_memory_dumps.h"
#include "memory_dump/memory_dump.h"
#include "regional/translated_text.h"

namespace yaro {

namespace {

QStringList Descriptions(const std::vector<UddfDumpEntry>& entries) {
  QStringList dumps;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    dumps << QString::number(i + 1) + "  " + TranslatedText(DumpDescription(entries[i]));
  }
  return dumps;
}

}  // namespace

std::optional<ReopenedDownload> ReadUddfDownload(const std::string& path,
                                                 const DumpChoice& choose) {
  UddfDumpFile file(path);
  const std::vector<UddfDumpEntry>& entries = file.Entries();
  if (entries.empty()) {
    throw MemoryDumpError(NoDumpMessage(path));
  }
  std::size_t chosen = 0;
  if (entries.size() > 1) {
    const std::optional<int> answer = choose(Descriptions(entries));
    // An answer outside the list counts as a cancel: with three dumps, both -1 and 3 return no
    // download.
    if (!answer || *answer < 0 || static_cast<std::size_t>(*answer) >= entries.size()) {
      return std::nullopt;
    }
    chosen = static_cast<std::size_t>(*answer);
  }
  const UddfDumpEntry entry = file.WithItsDump(chosen);
  ReopenedDownload download;
  download.image = ImageOfDump(entry);
  download.transferTime = TransferTimeOfDump(entry);
  return download;
}

}  // namespace yaro
