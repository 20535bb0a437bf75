// Which dives of a received image the archive's downloads have not yet written into a file, for
// yaro-cli download --only-new and the desktop's "Nur neue Tauchgänge speichern".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "image/memory_image.h"
#include "texts/core_text.h"

namespace yaro {

struct NewDivesInArchive {
  // The image's dives, oldest first, true for one that no download of its computer in the archive
  // holds whose list was accepted and whose files were written.
  std::vector<bool> newDives;
  // One sentence for each file of the archive that could not be read, naming it; or one that
  // the archive could not be read at all, and every dive counts as new.
  std::vector<CoreText> skipped;
};

// For a checked image. Without an archive, or with one that cannot be read, every dive is new. The
// download whose image lies at leftOutImage does not count: a download opened again from the
// archive is taken as if it had just arrived.
NewDivesInArchive NewDivesOfImage(const MemoryImage& image, const std::filesystem::path& archive,
                                  const std::string& leftOutImage = "");

}  // namespace yaro
