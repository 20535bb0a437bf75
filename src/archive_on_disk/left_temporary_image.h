// A complete image that a write into the archive left under its temporary name (".yaro-XXXXXX"),
// as SIGKILL, a power loss or a signal whose link found the name taken leaves it: it is the only
// copy of a download, so the archive's reading takes it up as one without a record, named by the
// file's modification time, the PC's local time as for every download. Nothing is ever put over
// another file or deleted.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "archive/archive_names.h"
#include "image/memory_image.h"
#include "texts/core_text.h"

namespace yaro {

struct TakenUpImage {
  std::filesystem::path image;  // its download name, or its own where it could not be renamed
  ParsedDownloadName name;
  MemoryImage bytes{};
  CoreText sentence;  // what became of it, for the diver
};

// Renames the file at path to the first free download name of its modification time's second
// (where neither an image nor a record has taken it) and returns it. Where it cannot be renamed
// (a folder that may not be written) it is read all the same, at that name's time, and the
// sentence says so. None when the file is no such image: not a regular file of 2051 bytes, one
// that fails the check, or another computer's than serialNumber.
std::optional<TakenUpImage> TakeUpLeftTemporaryImage(const std::filesystem::path& path,
                                                     const std::string& serialNumber);

}  // namespace yaro
