/*
 * Turns a leftover file into a named download. One lstat serves both the check of kind and size
 * and the transfer time; the content must then pass the image check and carry the expected serial
 * number. The numbers of that second are tried until a rename succeeds, and failing that the image
 * is returned under its present path.
 */
#include "archive_on_disk/left_temporary_image.h"

#include <sys/stat.h>

#include <cerrno>

#include "archive/dive_identity.h"
#include "decoding/serial_number.h"
#include "files/atomic_file.h"
#include "files/image_file.h"
#include "files/local_clock.h"
#include "files/system_reason.h"
#include "image/image_check.h"

namespace yaro {

namespace {

namespace fs = std::filesystem;

// The image in the file when it is a complete one of this computer.
std::optional<MemoryImage> CompleteImageOf(const fs::path& path, const std::string& serialNumber,
                                           const struct stat& info) {
  // The caller's lstat does not follow links, so a symbolic link is refused here, before anything
  // is read.
  if (!S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) != kImageSize) {
    return std::nullopt;
  }
  MemoryImage image{};
  try {
    image = ReadImageFile(path.string());
  } catch (const FileAccessError&) {
    return std::nullopt;
  }
  // The serial number comes out of the image's own bytes, so it is compared only once they have
  // passed the check.
  if (!CheckImage(image) || SerialNumberName(SerialNumber(image)) != serialNumber) {
    return std::nullopt;
  }
  return image;
}

}  // namespace

std::optional<TakenUpImage> TakeUpLeftTemporaryImage(const fs::path& path,
                                                     const std::string& serialNumber) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    return std::nullopt;
  }
  const std::optional<MemoryImage> image = CompleteImageOf(path, serialNumber, info);
  if (!image) {
    return std::nullopt;
  }
  const LocalDateTime written = LocalDateTimeAt(info.st_mtim.tv_sec);
  const fs::path folder = path.parent_path();
  int error = EEXIST;  // should every name of the second be taken
  for (int number = 1; number <= kLastNumberInASecond; ++number) {
    const fs::path name = folder / DownloadName(written, number);
    // A record without its image still holds the name: taking it would pair this image with
    // another download's record.
    if (FileExists(name.string() + kRecordExtension)) {
      continue;
    }
    const fs::path downloadImage = name.string() + kImageExtension;
    // With an image under number 1 and only a record under 2, the first move gives EEXIST, 2 is
    // skipped, and the file becomes number 3.
    error = MoveWithoutReplacing(path.string(), downloadImage.string());
    if (error == 0) {
      return TakenUpImage{
          downloadImage,
          {written, number},
          *image,
          CoreText(MarkedText("yaro::CoreTexts",
                              "Eine unvollständig abgelegte Übertragung wurde als %1 übernommen "
                              "(Übertragungszeit aus der Änderungszeit der Datei)."),
                   {downloadImage.string()})};
    }
    // Any other error would not go away with the next number.
    if (error != EEXIST) {
      break;
    }
  }
  // Number 1 only carries the time here; that name may belong to another download, and the file
  // stays at path.
  return TakenUpImage{
      path,
      {written, 1},
      *image,
      CoreText(MarkedText("yaro::CoreTexts",
                          "Die Datei %1 ist eine unvollständig abgelegte Übertragung. Sie wird "
                          "als Übertragung %2 gelesen (Übertragungszeit aus der Änderungszeit der "
                          "Datei), kann aber nicht umbenannt werden: %3."),
               {path.string(), DownloadName(written, 1), SystemReasonText(error)})};
}

}  // namespace yaro
