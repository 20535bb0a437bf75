// "Archiv einlesen…": the downloads of another archive folder in the desktop's layout, as
// "Archiv sichern…" or another PC left it, taken into the archive. A download the archive holds
// already is not taken twice; one whose name is taken by another download is taken under the
// archive's next free name of that second; a damaged or foreign file is named as history names
// it and left out.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "texts/core_text.h"

namespace yaro {

struct ArchiveImport {
  std::vector<std::string> taken;  // the images taken in, where the archive keeps them now
  int alreadyThere = 0;            // downloads the archive held already
  // The files of the folder left out, one sentence each as history names them, and the
  // downloads that could not be written into the archive.
  std::vector<CoreText> leftOut;
};

// The downloads of every computer's folder below from, oldest first, into the archive. The same
// download is the same computer, the same second of its name (of any number) and the same bytes,
// the image's and the record's (or none). A download is written with its record, or without one
// where it had none that could be read. failed/ is not read, as history does not read it. Throws
// FileAccessError when from is there but cannot be read, as history does.
ArchiveImport ImportArchive(const std::filesystem::path& from,
                            const std::filesystem::path& archive);

}  // namespace yaro
