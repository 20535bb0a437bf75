/*
 * Gets a memory image and the time it was received from the file that options.image names.
 * TakeImage chooses the way by the file's name: a UDDF file goes through UddfImage, which settles
 * on one dump, and other files are read as a plain image, with the time from the archive's record
 * or the clock. On each way a given --transfer-time wins, and the other sources of the time are
 * then not asked. Failures leave as exceptions; nothing is printed here.
 */
#include "cli/image_source.h"

#include <algorithm>
#include <filesystem>

#include "archive/archive_error.h"
#include "archive/archive_names.h"
#include "archive/archive_record.h"
#include "cli/cli_text.h"
#include "cli/error_text.h"
#include "decoding/date_time_text.h"
#include "file_output/uddf_memory_dumps.h"
#include "files/image_file.h"
#include "files/local_clock.h"
#include "files/regular_file.h"
#include "memory_dump/memory_dump.h"
#include "settings/uddf_path.h"
#include "transfer/sentence.h"

namespace yaro::cli {

namespace {

// Far more than a record with a merge line for every dive the computer keeps.
constexpr std::size_t kMostRecordBytes = 64 * 1024;

// An image of the archive: named by its transfer time, as the archive names its downloads.
bool IsArchivedImage(const std::filesystem::path& path) {
  // Only the name counts, not the folder: a renamed copy is a plain image, while a copy that keeps
  // its name needs its record beside it wherever it lies.
  return path.extension() == kImageExtension && ReadDownloadName(path.stem().string());
}

// The record's text; a file larger than any record is none.
std::string RecordText(const std::filesystem::path& record) {
  const FileStart file = ReadRegularFile(record.string(), kMostRecordBytes);
  // A file that goes on past the limit is refused, not parsed cut short.
  if (file.longer) {
    throw ArchiveRecordError(Filled(Tr("yaro::cli", "Die Datei %1 ist zu groß"), record.string()));
  }
  return {file.bytes.begin(), file.bytes.end()};
}

// The record has the image's path with another extension. A YaroError from reading or parsing it
// becomes one ArchiveRecordError that names the record and the reason. The clock is no fallback
// here, since it would give an old download the present time.
LocalDateTime RecordedTransferTime(const std::filesystem::path& image) {
  std::filesystem::path record = image;
  record.replace_extension(kRecordExtension);
  try {
    return ReadArchiveRecord(RecordText(record)).transferTime;
  } catch (const YaroError& error) {
    throw ArchiveRecordError(Filled(
        Tr("yaro::cli",
           "Das Übertragungsprotokoll %1 gibt die Übertragungszeit des archivierten "
           "Speicherabbilds nicht an: %2 Mit --transfer-time \"JJJJ-MM-TT HH:MM:SS\" wird es "
           "umgewandelt."),
        record.string(), Sentence(ErrorText(error))));
  }
}

// The index in entries of the dump that the options choose.
std::size_t ChosenDump(const std::vector<UddfDumpEntry>& entries, const Options& options) {
  const std::string& path = options.image;
  // Refused whatever --dump-index says, so the checks below can count on at least one entry.
  if (entries.empty()) {
    throw MemoryDumpError(NoDumpMessage(path));
  }
  const std::string count = std::to_string(entries.size());
  // A single dump needs no choice. Several are listed with their numbers from 1, the same that
  // --dump-index takes.
  if (!options.dumpIndex && entries.size() > 1) {
    std::string list;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      list += "  " + std::to_string(i + 1) + "  " + ErrorText(DumpDescription(entries[i])) + "\n";
    }
    throw MemoryDumpError(
        Filled(Tr("yaro::cli",
                  "Die Datei %1 enthält %2 Speicherabbilder:\n%3--dump-index N wählt eines davon."),
               path, count, list));
  }
  // The diver counts from 1, and ParseDumpIndex lets nothing smaller through, so the subtraction
  // at the end cannot wrap. Of three dumps, --dump-index 3 returns 2, and 4 is refused.
  const auto index = static_cast<std::size_t>(options.dumpIndex.value_or(1));
  if (index > entries.size()) {
    const std::string number = std::to_string(index);
    throw MemoryDumpError(
        entries.size() == 1
            ? Filled(
                  Tr("yaro::cli", "Die Datei %1 enthält 1 Speicherabbild, kein Speicherabbild %2."),
                  path, number)
            : Filled(Tr("yaro::cli",
                        "Die Datei %1 enthält %2 Speicherabbilder, kein Speicherabbild %3."),
                     path, count, number));
  }
  return index - 1;
}

TakenImage UddfImage(const Options& options) {
  // The dump that the options name is known before the file is read: one reading keeps its text.
  UddfDumpFile file(options.image, static_cast<std::size_t>(options.dumpIndex.value_or(1)) - 1);
  // ChosenDump decides: the index given to the constructor is only an early guess, and a missing
  // or too high number is refused before WithItsDump gets an entry.
  const UddfDumpEntry entry = file.WithItsDump(ChosenDump(file.Entries(), options));
  TakenImage taken;
  taken.image = ImageOfDump(entry);
  // Returns before TransferTimeOfDump, so a dump whose own time cannot be used does not fail for
  // it.
  if (options.transferTime) {
    taken.transferTime = *options.transferTime;
    return taken;
  }
  taken.transferTime = TransferTimeOfDump(entry);
  return taken;
}

}  // namespace

TakenImage TakeImage(const Options& options) {
  if (IsUddfFileName(options.image)) {
    return UddfImage(options);
  }
  TakenImage taken;
  taken.image = ReadImageFile(options.image);
  if (options.transferTime) {
    taken.transferTime = *options.transferTime;
  } else if (IsArchivedImage(options.image)) {
    taken.transferTime = RecordedTransferTime(options.image);
  } else {
    // Right for an image just received; an older one needs --transfer-time to get its real time.
    taken.transferTime = LocalNow();
  }
  return taken;
}

}  // namespace yaro::cli
