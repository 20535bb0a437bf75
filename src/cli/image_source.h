// Where convert, info and profile take their image and its transfer time: an image file as
// --dump writes it, an archived download with the record beside it, or the memory image that a
// UDDF file carries.
#pragma once

#include <string>

#include "cli/options.h"
#include "image/local_date_time.h"
#include "image/memory_image.h"

namespace yaro::cli {

struct TakenImage {
  MemoryImage image{};
  LocalDateTime transferTime;
};

// The image of options.image and the time it was received: --transfer-time when given, else what
// the file itself tells (the archive's record, the dump's datetime), else, for a plain image
// file, the PC's clock now. Throws a YaroError with a German message: FileAccessError for a
// file that cannot be read or is no image, ArchiveRecordError for an archived image without a
// readable record, MemoryDumpError for a UDDF file without the one dump asked for.
TakenImage TakeImage(const Options& options);

}  // namespace yaro::cli
