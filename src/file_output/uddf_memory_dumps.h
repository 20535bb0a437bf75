// The memory images that a UDDF file carries, read back: each divecomputerdump of its
// divecomputercontrol, as found, for the command line to choose one and decode it.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "files/regular_file.h"
#include "image/local_date_time.h"
#include "image/memory_image.h"
#include "texts/core_text.h"

namespace yaro {

// A UDDF file is read piece by piece, whatever its size, holding only what it keeps: each dump's
// link and datetime, and the dcdump text of the dump asked for. Each value is bounded all the
// same, so that a hostile file cannot fill the memory: an element, a text or an attribute of at
// most kMostUddfValueBytes (the dcdump of an image takes some 4 KB), a kept link or datetime of
// at most kMostUddfShownBytes, and at most kMostUddfDumps dumps.
inline constexpr std::size_t kMostUddfValueBytes = 1024 * 1024;
inline constexpr std::size_t kMostUddfShownBytes = 256;
inline constexpr std::size_t kMostUddfDumps = 100'000;

// One divecomputerdump as the file states it: the ref of its link, the text of its datetime
// ("2026-12-25T16:01:31") and of its dcdump, each empty when the element is missing.
struct UddfDumpEntry {
  std::string computerLink;
  std::string dateTime;
  std::string dcdump;
};

// The dumps of a UDDF document in their order, with their dcdump texts. Throws FileAccessError,
// "Die Datei … ist keine lesbare UDDF-Datei: …", when the text is no well-formed XML with a uddf
// root element in UDDF 3.2's namespace, or when it is beyond the bounds above. Only elements of
// that namespace are read.
std::vector<UddfDumpEntry> UddfDumpEntries(const QByteArray& document, const std::string& path);

// A UDDF file on disk, a regular file of any size, kept open from the reading of its dumps to the
// reading of the one chosen, so that both read the same file.
class UddfDumpFile {
 public:
  // Reads the file's dumps, with the dcdump text of the one at keptDump alone, when it is known
  // beforehand which one is wanted. Throws FileAccessError as UddfDumpEntries does, and as
  // ReadRegularFile does for a file that cannot be read.
  explicit UddfDumpFile(const std::string& path,
                        std::optional<std::size_t> keptDump = std::nullopt);

  // In the file's order; each dcdump empty but that of keptDump.
  const std::vector<UddfDumpEntry>& Entries() const { return entries_; }

  // The dump at the index of Entries(), with its dcdump text: kept, or read again from the file.
  UddfDumpEntry WithItsDump(std::size_t index);

 private:
  std::string path_;
  RegularFileReader file_;
  std::vector<UddfDumpEntry> entries_;
  std::optional<std::size_t> keptDump_;
};

// The memory image of a dump, exactly 2051 bytes. Throws MemoryDumpError for a damaged dump or
// one of another size.
MemoryImage ImageOfDump(const UddfDumpEntry& entry);

// The transfer time the dump states. Throws MemoryDumpError when its datetime names no moment.
LocalDateTime TransferTimeOfDump(const UddfDumpEntry& entry);

// What the diver is told of a UDDF file that carries no dump.
CoreText NoDumpMessage(const std::string& path);

// "2026-12-25 16:01:31  dc-034721": the dump as a diver chooses among several, its time as the
// file states it, quoted, when it names none.
CoreText DumpDescription(const UddfDumpEntry& entry);

}  // namespace yaro
