#include "archive_on_disk/archive_store.h"

#include <sys/stat.h>

#include <cstdlib>
#include <span>
#include <vector>

#include "archive/archive_error.h"
#include "archive/archive_names.h"
#include "archive/dive_identity.h"
#include "decoding/serial_number.h"
#include "files/atomic_file.h"
#include "files/file_errors.h"
#include "files/image_file.h"
#include "files/private_folder.h"
#include "files/regular_file.h"
#include "files/user_config_folder.h"
#include "transfer/sentence.h"

namespace yaro {

namespace {

// Far more than the lines of any record of ours; a larger file is no record.
constexpr std::size_t kRecordReadLimit = 64 * 1024;

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void RequireArchiveFolder(const std::filesystem::path& archive) {
  if (archive.empty()) {
    throw FileCreateError(
        CoreText(MarkedText("yaro::CoreTexts",
                            "Es gibt keinen Ordner für das Archiv: Weder XDG_DATA_HOME "
                            "noch HOME nennen einen absoluten Pfad")));
  }
}

// Writes the image under the first download name of the second that neither it nor a record
// has taken; returns the name without its extension. A signal that ends the program once every
// byte is written still gives it that name: it may be the only copy of the image.
std::filesystem::path WriteUnderAFreeName(const std::filesystem::path& folder,
                                          const MemoryImage& image,
                                          const LocalDateTime& transferTime,
                                          const FileCalls& calls) {
  for (int number = 1; number <= kLastNumberInASecond; ++number) {
    const std::filesystem::path name = folder / DownloadName(transferTime, number);
    if (FileExists(name.string() + kRecordExtension)) {
      continue;
    }
    try {
      WriteFileAtomically(name.string() + kImageExtension, image, ExistingFile::Keep,
                          OnSignal::PlaceACompleteFile, calls);
      return name;
    } catch (const FileExistsError&) {
      // taken meanwhile: the next number
    }
  }
  throw FileCreateError(CoreText(
      MarkedText("yaro::CoreTexts", "Im Ordner %1 sind alle %2 Namen der Sekunde %3 vergeben"),
      {folder.string(), std::to_string(kLastNumberInASecond), DownloadName(transferTime, 1)}));
}

std::string ReadOwnRecord(const std::string& path, std::size_t size) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) {
    return {};
  }
  const FileStart start = ReadRegularFile(path, size);
  return start.longer ? std::string() : std::string(start.bytes.begin(), start.bytes.end());
}

// Never the image just written: it is the one a problem report needs.
void RemoveOldestFailedImages(const std::filesystem::path& folder,
                              const std::filesystem::path& justWritten) {
  std::error_code ignored;
  std::vector<FailedFolderFile> files;
  // Stepped with an error code: a listing that fails halfway keeps what it found.
  for (auto item = std::filesystem::directory_iterator(folder, ignored);
       item != std::filesystem::directory_iterator(); item.increment(ignored)) {
    std::error_code unknown;
    const auto written = item->last_write_time(unknown);
    files.push_back({item->path().filename().string(),
                     unknown ? std::filesystem::file_time_type::min() : written});
  }
  // An old image that cannot be removed does no harm beyond its room; the new one is kept.
  for (const std::string& name :
       FailedImagesToRemove(files, justWritten.filename().string(), kFailedImagesKept)) {
    std::filesystem::remove(folder / name, ignored);
  }
}

// The record's text; throws FileAccessError when it cannot be read, ArchiveRecordError when it is
// no record of ours.
ArchiveRecord ReadRecordFile(const std::string& path) {
  const FileStart start = ReadRegularFile(path, kRecordReadLimit);
  if (start.longer) {
    throw ArchiveRecordError(CoreText(
        MarkedText("yaro::CoreTexts", "Das Übertragungsprotokoll %1 ist zu groß"), {path}));
  }
  return ReadArchiveRecord(std::string(start.bytes.begin(), start.bytes.end()));
}

}  // namespace

std::filesystem::path ArchiveFolder(std::string_view xdgDataHome, std::string_view home) {
  const std::filesystem::path dataHome(xdgDataHome);
  if (dataHome.is_absolute()) {
    return dataHome / "yaro" / "archive";
  }
  const std::filesystem::path homeFolder(home);
  if (homeFolder.is_absolute()) {
    return homeFolder / ".local" / "share" / "yaro" / "archive";
  }
  return {};
}

std::filesystem::path ArchiveFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  return ArchiveFolder(dataHome == nullptr ? "" : dataHome, UserHomeFolder());
}

ArchivedDownload ArchiveDownload(const std::filesystem::path& archive, const MemoryImage& image,
                                 const LocalDateTime& transferTime) {
  return ArchiveDownload(archive, image, transferTime, SystemFileCalls());
}

ArchivedDownload ArchiveDownload(const std::filesystem::path& archive, const MemoryImage& image,
                                 const LocalDateTime& transferTime, const FileCalls& calls) {
  RequireArchiveFolder(archive);
  const std::filesystem::path folder = archive / SerialNumberName(SerialNumber(image));
  CreatePrivateFolder(folder);
  const std::filesystem::path name = WriteUnderAFreeName(folder, image, transferTime, calls);
  return {name.string() + kImageExtension, name.string() + kRecordExtension, ""};
}

ArchivedDownload ArchiveDownload(const std::filesystem::path& archive, const MemoryImage& image,
                                 const ArchiveRecord& record) {
  ArchivedDownload download = ArchiveDownload(archive, image, record.transferTime);
  UpdateArchiveRecord(download, record);
  return download;
}

void UpdateArchiveRecord(ArchivedDownload& download, const ArchiveRecord& record) {
  const std::string text = ArchiveRecordText(record);
  if (download.recordText.empty()) {
    // A record someone put there meanwhile stays; FileExistsError says so.
    WriteFileAtomically(download.record, Bytes(text), ExistingFile::Keep);
  } else {
    if (ReadOwnRecord(download.record, download.recordText.size()) != download.recordText) {
      throw FileAccessError(CoreText(
          MarkedText(
              "yaro::CoreTexts",
              "Das Übertragungsprotokoll %1 wurde inzwischen verändert und wird nicht ersetzt"),
          {download.record}));
    }
    WriteFileAtomically(download.record, Bytes(text), ExistingFile::Replace);
  }
  download.recordText = text;
}

ReopenedDownload ReadArchivedDownload(const std::string& imagePath) {
  ReopenedDownload download;
  download.image = ReadImageFile(imagePath);
  const std::filesystem::path image(imagePath);
  const std::string recordPath =
      std::filesystem::path(image).replace_extension(kRecordExtension).string();
  try {
    const ArchiveRecord record = ReadRecordFile(recordPath);
    download.transferTime = record.transferTime;
    download.merges = record.merges;
    return download;
  } catch (const YaroError& error) {
    download.recordProblem = error.Text();
  }
  const auto name = ReadDownloadName(image.stem().string());
  if (!name) {
    throw ArchiveRecordError(CoreText(
        MarkedText("yaro::CoreTexts", "%1\nDer Name der Datei %2 nennt keine Übertragungszeit"),
        {SentenceText(*download.recordProblem), imagePath}));
  }
  download.transferTime = name->transferTime;
  return download;
}

std::string ArchiveFailedImage(const std::filesystem::path& archive, const MemoryImage& image,
                               const LocalDateTime& transferTime) {
  RequireArchiveFolder(archive);
  const std::filesystem::path folder = archive / kFailedFolderName;
  CreatePrivateFolder(folder);
  const std::filesystem::path name =
      WriteUnderAFreeName(folder, image, transferTime, SystemFileCalls());
  const std::string written = name.string() + kImageExtension;
  RemoveOldestFailedImages(folder, written);
  return written;
}

}  // namespace yaro
