// Which of a download's dives are new: held by no earlier download whose list was accepted and
// whose files were written (ListEnd::Accepted). A dive written once is not offered again, whatever
// the PC's clock said either time, since its identity does not depend on it.
#pragma once

#include <vector>

#include "archive/archive_record.h"
#include "archive/dive_identity.h"
#include "image/memory_image.h"

namespace yaro {

struct EarlierDownload {
  MemoryImage image{};
  ListEnd end = ListEnd::Open;
};

// Every entry of an accepted download counts, also one the diver merged into another: its dive
// went into the file all the same.
std::vector<bool> NewDives(const std::vector<DiveIdentity>& dives,
                           const std::vector<EarlierDownload>& earlier);

// The identities of the image's dives, 1 to diveCount, oldest first.
std::vector<DiveIdentity> DiveIdentitiesOf(const MemoryImage& image,
                                           const UnpackedLogbook& logbook);

}  // namespace yaro
