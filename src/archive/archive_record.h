// The record beside an archived image: what it takes to make the same dive list again. A plain
// UTF-8 text of one item a line, versioned in its first line (docs/archive-format.md):
//
//   yaro-archive-record 1
//   transfer-time 2026-12-25 16:01:31
//   merge 034721:20864512 034721:20866080
//   end accepted
//
// The merges come in the order the diver made them, none or many; "end" tells how the list ended.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archive/dive_identity.h"
#include "image/local_date_time.h"

namespace yaro {

inline constexpr int kArchiveRecordVersion = 1;

enum class ListEnd {
  Open,        // the list has not ended yet, or the program ended while it was shown
  Accepted,    // the list was accepted and every file asked for was written
  Cancelled,   // the diver cancelled the list; nothing was written
  NotWritten,  // the list was accepted, or could not be shown, but a file was not written
};

struct ArchiveRecord {
  LocalDateTime transferTime;  // to the second; milliseconds are not kept
  std::vector<RememberedMerge> merges;
  ListEnd end = ListEnd::Open;
};

std::string ArchiveRecordText(const ArchiveRecord& record);

// Reads a text that ArchiveRecordText wrote, and nothing else: any line that is not exactly of
// its form, a line missing, more behind the end, another version, is an ArchiveRecordError that
// names the line.
ArchiveRecord ReadArchiveRecord(std::string_view text);

}  // namespace yaro
