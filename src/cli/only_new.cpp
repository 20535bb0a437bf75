/*
 * Marks the new dives of an image by comparing their identities with the archive's downloads for
 * the same serial number.
 */
#include "cli/only_new.h"

#include <ostream>

#include "archive/dive_identity.h"
#include "archive/new_dives.h"
#include "cli/error_text.h"
#include "decoding/serial_number.h"
#include "files/archive_reading.h"
#include "image/unpack.h"

namespace yaro::cli {

std::vector<bool> NewDivesOfImage(const MemoryImage& image, const std::filesystem::path& archive,
                                  std::ostream& err) {
  std::vector<EarlierDownload> earlier;
  // An empty path means no archive: earlier stays empty. Skipped files are told on err but do not
  // end the comparison, which goes on with the downloads that were read.
  if (!archive.empty()) {
    const ArchiveContents contents = ReadArchive(archive, SerialNumberName(SerialNumber(image)));
    for (const std::string& sentence : contents.skipped) {
      err << ErrorText(sentence) << "\n";
    }
    for (const ReadDownload& download : contents.downloads) {
      earlier.push_back({download.bytes, download.record.end});
    }
  }
  return NewDives(DiveIdentitiesOf(image, UnpackImage(image)), earlier);
}

}  // namespace yaro::cli
