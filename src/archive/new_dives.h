// Which of a download's dives are new: held by no earlier download whose list was accepted and
// whose files were written (ListEnd::Accepted). A dive written once is not offered again, whatever
// the PC's clock said either time, since its identity does not depend on it.
#pragma once

#include <string>
#include <vector>
#include "texts/core_text.h"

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

// The new dives of the list as the diver's merges left it (listed, oldest first), from those of
// the list as it came (received, with receivedNew). A merged dive keeps the identity of the dive
// it begins with and takes the received dives up to the next listed one; it is new when any of
// them is, since no earlier file holds the dive it now is.
std::vector<bool> NewDivesOfTheList(const std::vector<DiveIdentity>& received,
                                    const std::vector<bool>& receivedNew,
                                    const std::vector<DiveIdentity>& listed);

// The number of new dives in words, with %1 for the number: "%1 neue Tauchgänge", or
// "%1 neuer Tauchgang" for one. Fixed texts, so that the desktop finds their translation.
MarkedText NewDivesTextForm(int count);
// "3 neue Tauchgänge", "1 neuer Tauchgang", "0 neue Tauchgänge".
std::string NewDivesText(int count);

inline constexpr MarkedText kOneNewDiveText = MarkedText("yaro::CoreTexts", "%1 neuer Tauchgang");
inline constexpr MarkedText kNewDivesText = MarkedText("yaro::CoreTexts", "%1 neue Tauchgänge");
// With no new dive the files are not written at all.
inline constexpr MarkedText kNoNewDivesMessage =
    MarkedText("yaro::CoreTexts", "Keine neuen Tauchgänge: Es wird keine Datei geschrieben.");

}  // namespace yaro
