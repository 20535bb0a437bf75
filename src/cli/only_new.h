// download --only-new: which dives of a received image the archive's earlier downloads have not
// yet written into a file.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "image/memory_image.h"

namespace yaro::cli {

// The image's dives, oldest first, true for one that no download of its computer in the archive
// holds whose list was accepted and whose files were written. Files of the archive that cannot be
// read are named on err; without an archive every dive is new. For a checked image.
std::vector<bool> NewDivesOfImage(const MemoryImage& image, const std::filesystem::path& archive,
                                  std::ostream& err);

}  // namespace yaro::cli
