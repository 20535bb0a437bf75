// A download as a UDDF file of ours carries it, for "Archivierte Übertragung öffnen…": the memory
// image of one of its dumps, at the transfer time the dump states.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "archive_on_disk/archive_store.h"

namespace yaro {

// Given the dumps as the diver reads them, the 0-based one chosen; none when the diver cancels.
using DumpChoice = std::function<std::optional<int>(const QStringList& dumps)>;

// The download of the file's one dump, or of the dump chosen among several; none when the choice
// is cancelled. It brings no merges: the file holds the dives as merged then. Throws
// FileAccessError for a file that cannot be read or is no UDDF, MemoryDumpError for a file without
// a dump, a damaged one, or one whose time names no moment.
std::optional<ReopenedDownload> ReadUddfDownload(const std::string& path, const DumpChoice& choose);

}  // namespace yaro
