/*
 * Compares the dives of one image with the earlier downloads archived under the same serial
 * number. Files that could not be read come back as sentences beside the result, so the caller can
 * tell them.
 */
#include "archive_on_disk/new_dives_in_archive.h"

#include "archive/dive_identity.h"
#include "archive/new_dives.h"
#include "archive_on_disk/archive_reading.h"
#include "decoding/serial_number.h"
#include "files/file_errors.h"
#include "image/unpack.h"
#include "transfer/sentence.h"

namespace yaro {

namespace {

// The same file, whichever way its path is written; a path that names no file is none.
bool IsLeftOut(const std::string& image, const std::string& leftOutImage) {
  std::error_code unknown;
  return !leftOutImage.empty() && std::filesystem::equivalent(image, leftOutImage, unknown);
}

}  // namespace

NewDivesInArchive NewDivesOfImage(const MemoryImage& image, const std::filesystem::path& archive,
                                  const std::string& leftOutImage) {
  NewDivesInArchive result;
  std::vector<EarlierDownload> earlier;
  // An empty path means there is no archive: nothing is read and no sentence is added.
  if (!archive.empty()) {
    try {
      ArchiveContents contents = ReadArchive(archive, SerialNumberName(SerialNumber(image)));
      result.skipped = std::move(contents.skipped);
      for (const ReadDownload& download : contents.downloads) {
        if (!IsLeftOut(download.image, leftOutImage)) {
          // How the list ended goes along with the bytes, because a download whose dives were not
          // written must not make them old.
          earlier.push_back({download.bytes, download.record.end});
        }
      }
    } catch (const FileAccessError& unreadable) {
      // Better a dive written twice than one never written.
      result.skipped.push_back(
          CoreText(MarkedText("yaro::CoreTexts", "%1 Jeder Tauchgang gilt als neu."),
                   {SentenceText(unreadable.Text())}));
    }
  }
  // Reached without a readable archive too; earlier is then empty and every dive comes out new.
  result.newDives = NewDives(DiveIdentitiesOf(image, UnpackImage(image)), earlier);
  return result;
}

}  // namespace yaro
