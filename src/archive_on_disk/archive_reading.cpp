#include "archive_on_disk/archive_reading.h"

#include <algorithm>
#include <cerrno>
#include <tuple>

#include "archive/archive_error.h"
#include "archive/dive_identity.h"
#include "archive_on_disk/left_temporary_image.h"
#include "decoding/serial_number.h"
#include "files/atomic_file.h"
#include "files/file_errors.h"
#include "files/image_file.h"
#include "files/regular_file.h"
#include "files/system_reason.h"
#include "image/image_check.h"
#include "transfer/sentence.h"

namespace yaro {

namespace {

namespace fs = std::filesystem;

// Far more than any record of version 1: the merges of 37 dives.
constexpr std::size_t kLongestRecord = 64 * 1024;

CoreText Skipped(const fs::path& path, const CoreText& reason) {
  return CoreText(MarkedText("yaro::CoreTexts", "Die Datei %1 wird übergangen: %2"),
                  {path.string(), SentenceText(reason)});
}

CoreText NoPartOfTheArchive() {
  return CoreText(MarkedText("yaro::CoreTexts", "Sie gehört nicht zum Archiv"));
}

auto OrderOf(const ReadDownload& download) {
  const LocalDateTime& time = download.name.transferTime;
  return std::make_tuple(time.year, time.month, time.day, time.hour, time.minute, time.second,
                         download.name.number, download.serialNumber);
}

// The record beside the image, or none when there is none or it cannot be read; that is named.
std::optional<ArchiveRecord> ReadRecordBeside(const fs::path& image,
                                              std::vector<CoreText>& skipped) {
  const fs::path path = fs::path(image).replace_extension(kRecordExtension);
  std::error_code error;
  if (!fs::exists(fs::symlink_status(path, error))) {
    return std::nullopt;
  }
  try {
    const FileStart file = ReadRegularFile(path.string(), kLongestRecord);
    if (file.longer) {
      throw ArchiveRecordError(
          CoreText(MarkedText("yaro::CoreTexts", "länger als jedes Übertragungsprotokoll")));
    }
    return ReadArchiveRecord(std::string(file.bytes.begin(), file.bytes.end()));
  } catch (const YaroError& reason) {
    skipped.push_back(
        Skipped(path, CoreText(MarkedText("yaro::CoreTexts",
                                          "%1 Die Übertragung wird ohne ihr Protokoll gelesen"),
                               {SentenceText(reason.Text())})));
    return std::nullopt;
  }
}

// The image at path when it is one of this computer's that passes the check; otherwise none,
// and the reason is named.
std::optional<MemoryImage> ReadArchivedImage(const fs::path& path, const std::string& serialNumber,
                                             std::vector<CoreText>& skipped) {
  MemoryImage image{};
  try {
    image = ReadImageFile(path.string());
  } catch (const FileAccessError& error) {
    // It names the file.
    skipped.push_back(CoreText(MarkedText("yaro::CoreTexts", "%1 Sie wird übergangen."),
                               {SentenceText(error.Text())}));
    return std::nullopt;
  }
  if (!CheckImage(image)) {
    skipped.push_back(Skipped(path, CoreText(MarkedText("yaro::CoreTexts",
                                                        "Das Speicherabbild ist beschädigt "
                                                        "(Prüfsumme, Synchronisation oder "
                                                        "Endzeiger falsch)"))));
    return std::nullopt;
  }
  const std::string own = SerialNumberName(SerialNumber(image));
  if (own != serialNumber) {
    skipped.push_back(Skipped(
        path, CoreText(MarkedText("yaro::CoreTexts",
                                  "Das Speicherabbild gehört zum Tauchcomputer %1, nicht zu %2"),
                       {own, serialNumber})));
    return std::nullopt;
  }
  return image;
}

// The paths in the folder, listed before any is renamed, so that a file taken up under a new
// name is not read twice; or why they cannot be listed. A folder that is not there at all holds
// nothing yet.
struct Listing {
  std::vector<fs::path> paths;
  std::optional<CoreText> unreadable;
};

// Whether a folder is at the path; or why the path holds none that could be listed.
struct FolderAtPath {
  bool there = false;
  std::optional<CoreText> unreadable;
};

FolderAtPath FolderAt(const fs::path& folder) {
  std::error_code error;
  const fs::file_status link = fs::symlink_status(folder, error);
  if (error.value() == ENOTDIR) {
    // The standard library takes this for a path not found; nothing can be below a file.
    return {false, SystemReasonText(ENOTDIR)};
  }
  if (link.type() == fs::file_type::not_found) {
    return {};
  }
  if (error) {
    return {false, SystemReasonText(error.value())};
  }
  const fs::file_status target = fs::status(folder, error);
  if (target.type() == fs::file_type::not_found) {
    return {false, CoreText(MarkedText("yaro::CoreTexts", "Die Verknüpfung zeigt ins Leere"))};
  }
  if (error) {
    return {false, SystemReasonText(error.value())};
  }
  if (target.type() != fs::file_type::directory) {
    return {false, CoreText(MarkedText("yaro::CoreTexts", "Es ist kein Ordner"))};
  }
  return {true, std::nullopt};
}

Listing ListFolder(const fs::path& folder) {
  Listing listing;
  const FolderAtPath at = FolderAt(folder);
  if (!at.there) {
    listing.unreadable = at.unreadable;
    return listing;
  }
  std::error_code error;
  fs::directory_iterator items(folder, error);
  for (; !error && items != fs::directory_iterator(); items.increment(error)) {
    listing.paths.push_back(items->path());
  }
  if (error) {
    listing.unreadable = SystemReasonText(error.value());
    listing.paths.clear();
  }
  return listing;
}

// An archive, or the one computer's folder asked for, that cannot be read: an error, as it
// holds nothing that could be listed or counted.
[[noreturn]] void ThrowUnreadableArchive(const fs::path& archive, const CoreText& reason) {
  throw FileAccessError(
      CoreText(MarkedText("yaro::CoreTexts", "Das Archiv %1 kann nicht gelesen werden: %2"),
               {archive.string(), reason}));
}

[[noreturn]] void ThrowUnreadableComputerFolder(const fs::path& folder, const CoreText& reason) {
  throw FileAccessError(CoreText(
      MarkedText("yaro::CoreTexts", "Der Ordner %1 des Archivs kann nicht gelesen werden: %2"),
      {folder.string(), reason}));
}

ArchiveRecord WithoutRecord(const ParsedDownloadName& name) {
  return {name.transferTime, {}, ListEnd::Open};
}

// Every image in a computer's folder. Records go with their images; a record without one holds
// no dives and is passed over in silence, as the writer may leave one after a failed image. A
// complete image left under a temporary name is taken up as a download.
void ReadComputerFolder(const std::vector<fs::path>& paths, const std::string& serialNumber,
                        ArchiveContents& contents) {
  for (const fs::path& path : paths) {
    const std::string extension = path.extension().string();
    const auto name = ReadDownloadName(path.stem().string());
    if (name && extension == kRecordExtension) {
      continue;
    }
    if (IsTemporaryFileName(path.filename().string())) {
      if (auto taken = TakeUpLeftTemporaryImage(path, serialNumber)) {
        contents.skipped.push_back(taken->sentence);
        contents.downloads.push_back({serialNumber, taken->name, taken->image.string(),
                                      taken->bytes, WithoutRecord(taken->name)});
        continue;
      }
    }
    if (!name || extension != kImageExtension) {
      contents.skipped.push_back(Skipped(path, NoPartOfTheArchive()));
      continue;
    }
    const auto image = ReadArchivedImage(path, serialNumber, contents.skipped);
    if (!image) {
      continue;
    }
    const auto record = ReadRecordBeside(path, contents.skipped);
    contents.downloads.push_back(
        {serialNumber, *name, path.string(), *image, record.value_or(WithoutRecord(*name))});
  }
}

bool IsSerialNumberName(const std::string& name) {
  return ReadIdentityText(name + ":1").has_value();
}

}  // namespace

ArchiveContents ReadArchive(const fs::path& archive,
                            const std::optional<std::string>& serialNumber) {
  ArchiveContents contents;
  if (const auto reason = FolderAt(archive).unreadable) {
    ThrowUnreadableArchive(archive, *reason);
  }
  if (serialNumber) {
    // The archive's folder itself need not be listed: a folder the user may only pass through.
    const fs::path folder = archive / *serialNumber;
    const Listing listing = ListFolder(folder);
    if (listing.unreadable) {
      ThrowUnreadableComputerFolder(folder, *listing.unreadable);
    }
    ReadComputerFolder(listing.paths, *serialNumber, contents);
  } else {
    const Listing listing = ListFolder(archive);
    if (listing.unreadable) {
      ThrowUnreadableArchive(archive, *listing.unreadable);
    }
    for (const fs::path& path : listing.paths) {
      const std::string name = path.filename().string();
      if (name == kFailedFolderName) {
        continue;
      }
      std::error_code error;
      if (!IsSerialNumberName(name) || !fs::is_directory(path, error)) {
        contents.skipped.push_back(Skipped(path, NoPartOfTheArchive()));
        continue;
      }
      const Listing computer = ListFolder(path);
      if (computer.unreadable) {
        // The other computers' dives are still listed.
        contents.skipped.push_back(
            CoreText(MarkedText("yaro::CoreTexts", "Der Ordner %1 wird übergangen: %2."),
                     {path.string(), *computer.unreadable}));
        continue;
      }
      ReadComputerFolder(computer.paths, name, contents);
    }
  }
  std::sort(contents.downloads.begin(), contents.downloads.end(),
            [](const ReadDownload& a, const ReadDownload& b) { return OrderOf(a) < OrderOf(b); });
  return contents;
}

}  // namespace yaro
