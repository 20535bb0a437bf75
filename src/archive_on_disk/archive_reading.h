// Reading the archive of downloads back from disk: every download of a computer, or of all of
// them, oldest first, with its image and its record. A file that is damaged or that is no part
// of the archive is named with the reason and left out; the others are still read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_names.h"
#include "archive/archive_record.h"
#include "image/memory_image.h"
#include "texts/core_text.h"

namespace yaro {

struct ReadDownload {
  std::string serialNumber;  // the computer's folder, "034721"
  ParsedDownloadName name;   // the transfer time and the number within its second
  std::string image;         // the path of the image
  MemoryImage bytes{};
  // As written last; without a record (none written, or unreadable), the name's time and no
  // merges, and the end unknown (ListEnd::Open).
  ArchiveRecord record;
};

struct ArchiveContents {
  std::vector<ReadDownload> downloads;  // oldest first by the name's time and number
  std::vector<CoreText> skipped;        // one sentence per file left out, naming it
};

// The downloads of the computer with that serial number, or of every computer when none is
// given. A missing archive or computer folder holds no downloads. An archive that is there but
// cannot be read (a file, a link to nothing, a folder the user may not list), or such a folder
// of the computer asked for, is a FileAccessError naming it and why; of every computer, such a
// computer's folder is named among the skipped and the others are read.
ArchiveContents ReadArchive(const std::filesystem::path& archive,
                            const std::optional<std::string>& serialNumber);

}  // namespace yaro
