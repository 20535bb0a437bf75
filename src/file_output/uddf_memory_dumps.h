// The memory images that a UDDF file carries, read back: each divecomputerdump of its
// divecomputercontrol, as found, for the command line to choose one and decode it.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <string>
#include <vector>

#include "image/local_date_time.h"
#include "image/memory_image.h"
#include "texts/core_text.h"

namespace yaro {

// A UDDF file is read only up to this size; a diver's whole history with its dumps stays far below.
inline constexpr std::size_t kMostUddfFileBytes = 64 * 1024 * 1024;

// One divecomputerdump as the file states it: the ref of its link, the text of its datetime
// ("2026-12-25T16:01:31") and of its dcdump, each empty when the element is missing.
struct UddfDumpEntry {
  std::string computerLink;
  std::string dateTime;
  std::string dcdump;
};

// The dumps of a UDDF document in their order. Throws FileAccessError, "Die Datei … ist keine
// lesbare UDDF-Datei: …", when the text is no well-formed XML with a uddf root element.
std::vector<UddfDumpEntry> UddfDumpEntries(const QByteArray& document, const std::string& path);

// The same of the file at path, read as ReadRegularFile reads it, at most kMostUddfFileBytes.
std::vector<UddfDumpEntry> ReadUddfDumpEntries(const std::string& path);

// The memory image of a dump, exactly 2051 bytes. Throws MemoryDumpError for a damaged dump or
// one of another size.
MemoryImage ImageOfDump(const UddfDumpEntry& entry);

// The transfer time the dump states. Throws MemoryDumpError when its datetime names no moment.
LocalDateTime TransferTimeOfDump(const UddfDumpEntry& entry);

// What the diver is told of a UDDF file that carries no dump.
CoreText NoDumpMessage(const std::string& path);

// "2026-12-25 16:01:31  dc-034721": the dump as a diver chooses among several, its time as the
// file states it when it names none.
std::string DumpDescription(const UddfDumpEntry& entry);

}  // namespace yaro
