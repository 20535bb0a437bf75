// The module the page loads (emscripten, embind): the core's texts, the reception and the page's
// transfer as JavaScript objects. No C++ exception reaches the page: a call that can fail gives
// { error: CoreText } instead of its result. web/src/yaro_core.d.ts declares what it gives:
//
//   createYaroCore(moduleOverrides?) -> Promise<YaroCore>
//   core.texts(), core.separatorLine(), core.progressMaximum()
//   new core.Reception(): feed(Uint8Array), storedBytes(), missing(), complete(), delete()
//   core.transferOfReception(reception, time, options)
//   core.transferOfImageFile(bytes, fileName, time, options)
//   core.transferOfDump(dcdump, dateTime, fileName, time, options)
//   core.transferTimeOfName(fileName)
//   core.warmUpTransfer()
//   transfer: start(), computerInfo(), lines(sep), canMerge(i), merge(i), newDiveCount(),
//             profile(i, sep), finish(accepted), archiveSentences(), archivedImage(),
//             failedImage(), delete()
//   the archive in /yaro/archive of the module's file system, mirrored by the page:
//   core.loadArchive(files), core.archiveChanges(), core.archiveFiles(),
//   core.importArchive(files, folderName), core.archivedDownloads(),
//   core.archivedDownload(path), core.transferOfArchivedDownload(path, options, applyMerges)
//   core.history() -> history: lines(sep), leftOut(), profile(i, sep), uddf(), delete()
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "archive/archive_names.h"
#include "archive/new_dives.h"
#include "archive_on_disk/archive_import.h"
#include "archive_on_disk/archive_reading.h"
#include "archive_on_disk/archive_store.h"
#include "divelist/computer_info.h"
#include "divelist/dive_list.h"
#include "divelist/profile_caption.h"
#include "image/bit_reverse.h"
#include "image/reception.h"
#include "memory_dump/memory_dump.h"
#include "texts/errors.h"
#include "transfer/download_archive.h"
#include "transfer/reception_display.h"
#include "transfer/user_messages.h"
#include "web_binding/archive_mirror.h"
#include "web_binding/page_archive.h"
#include "web_binding/page_history.h"
#include "web_binding/page_reception.h"
#include "web_binding/page_sources.h"
#include "web_binding/page_transfer.h"
#include "web_binding/warm_up_image.h"

namespace yaro {
namespace {

using emscripten::val;

// Where the archive lies in the module's file system, and where an archive to be taken in is put
// for its reading.
const std::filesystem::path kArchiveFolder = "/yaro/archive";
// Beside the archive folder and not in it, so files put here for reading are no part of what the
// mirror watches.
const std::filesystem::path kImportFolder = "/yaro/import";

// One mirror for the life of the module, made at the first call. LoadArchive and
// ArchiveChangesValue have to reach the same object, since what counts as changed depends on what
// was loaded.
ArchiveMirror& Mirror() {
  static ArchiveMirror mirror(kArchiveFolder);
  return mirror;
}

// A text goes to the page unformatted as { template, value, args }, so the page can put it into
// words itself. Arguments are texts too and are converted by recursion, to whatever depth they are
// nested. A text without a template has null there, which the page must tell from an empty string.
val TextValue(const CoreText& text) {
  val object = val::object();
  object.set("template",
             text.Template() != nullptr ? val(std::string(text.Template())) : val::null());
  object.set("value", text.Value());
  val arguments = val::array();
  for (const CoreText& argument : text.Arguments()) {
    arguments.call<void>("push", TextValue(argument));
  }
  object.set("args", arguments);
  return object;
}

val Failure(const CoreText& text) {
  val failure = val::object();
  failure.set("error", TextValue(text));
  return failure;
}

// The call's result, or what became of it as { error }.
template <typename Call>
val Guarded(Call call) {
  // The order of the handlers matters: a YaroError brings its own CoreText, whose template and
  // arguments survive, while any other std::exception has only the words of what(). The last
  // handler takes whatever else is thrown, so nothing passes into JavaScript. Conversions of the
  // page's arguments belong inside the call as well, or their exceptions would miss these
  // handlers.
  try {
    return call();
  } catch (const YaroError& error) {
    return Failure(error.Text());
  } catch (const std::exception& error) {
    return Failure(CoreText(std::string(error.what())));
  } catch (...) {
    return Failure(CoreText(std::string("unknown error")));
  }
}

// Copies the elements into a vector of the module's own, so the page may reuse or drop its array
// afterwards.
std::vector<std::uint8_t> BytesOf(const val& array) {
  return emscripten::convertJSArrayToNumberVector<std::uint8_t>(array);
}

val BytesValue(const std::vector<std::uint8_t>& bytes) {
  // The memory view only points into the module's heap, which goes stale when the vector is freed
  // or the heap grows. The slice makes a JavaScript array with its own copy, and that is what the
  // page gets.
  return val(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<val>("slice");
}

// A count of 0 stays the number 0; only a missing one becomes null, so the page has to compare
// with null and not test for truth.
val OptionalNumber(const std::optional<int>& number) {
  return number ? val(*number) : val::null();
}

// These strings are what the page compares with, so changing one changes the interface. The switch
// has no default, which lets the compiler warn when a new TransferEnd has no name here; the return
// after it serves only values outside the listed ones.
const char* EndName(TransferEnd end) {
  switch (end) {
    case TransferEnd::Written:
      return "Written";
    case TransferEnd::Listed:
      return "Listed";
    case TransferEnd::ImageInvalid:
      return "ImageInvalid";
    case TransferEnd::FileExists:
      return "FileExists";
    case TransferEnd::FileNotCreated:
      return "FileNotCreated";
    case TransferEnd::FileNotWritten:
      return "FileNotWritten";
    case TransferEnd::UddfNotWritten:
      return "UddfNotWritten";
    case TransferEnd::ListCancelled:
      return "ListCancelled";
    case TransferEnd::MergeRefused:
      return "MergeRefused";
    case TransferEnd::NoNewDives:
      return "NoNewDives";
  }
  return "Unknown";
}

// Everything is copied into the object, the files' bytes too, so it stays valid after the
// PageOutcome and the transfer are gone. The message is null for an end of which the diver is told
// nothing, while the reason is set in every case.
val OutcomeValue(const PageOutcome& page) {
  const TransferOutcome& outcome = page.outcome;
  val object = val::object();
  object.set("end", std::string(EndName(outcome.end)));
  object.set("message", page.message ? TextValue(*page.message) : val::null());
  object.set("path", outcome.path);
  object.set("reason", TextValue(outcome.reasonText));
  object.set("newDiveCount", OptionalNumber(outcome.newDiveCount));
  val files = val::array();
  for (const PageFile& file : page.files) {
    val entry = val::object();
    entry.set("name", file.name);
    entry.set("bytes", BytesValue(file.bytes));
    files.call<void>("push", entry);
  }
  object.set("files", files);
  return object;
}

// Takes the six fields as the page counts them, and throws for a date that does not exist, such as
// 30 February. For that reason it is called inside Guarded, which turns the exception into { error
// }.
LocalDateTime TimeOf(const val& time) {
  const auto field = [&](const char* name) { return time[name].as<int>(); };
  const auto moment = TransferTimeOf(field("year"), field("month"), field("day"), field("hour"),
                                     field("minute"), field("second"));
  if (!moment) {
    // The time is put into the message as JSON, so the page's own values can be read there.
    throw std::invalid_argument("no real moment: " +
                                val::global("JSON").call<std::string>("stringify", time));
  }
  return *moment;
}

val TimeValue(const LocalDateTime& time) {
  val object = val::object();
  object.set("year", time.year);
  object.set("month", time.month);
  object.set("day", time.day);
  object.set("hour", time.hour);
  object.set("minute", time.minute);
  object.set("second", time.second);
  return object;
}

// keepDownloads, which the page gave no value before the archive, is on unless it says no.
PageOptions OptionsOf(const val& options) {
  const val keep = options["keepDownloads"];
  // Only keepDownloads has a fallback for undefined; uddf and onlyNew are converted as they come,
  // so the page has to give both.
  return {.uddf = options["uddf"].as<bool>(),
          .onlyNew = options["onlyNew"].as<bool>(),
          .keepDownloads = keep.isUndefined() || keep.as<bool>()};
}

ArchiveChoices ChoicesOf(const PageOptions& options) {
  return {.keepDownloads = options.keepDownloads, .onlyNewDives = options.onlyNew};
}

// An image from a file: not kept, its new dives read from the archive.
val TransferValue(const MemoryImage& image, const LocalDateTime& time, const PageOptions& options,
                  std::string imageFile) {
  // The new PageTransfer is moved into an object the page holds and ends with delete(). Its file
  // name goes along because a failed check is worded differently for an image from a file than for
  // one received over the line.
  return val(PageTransfer(
      image, time, options,
      std::make_unique<PageArchive>(PageArchive::Opened(kArchiveFolder, ChoicesOf(options), "")),
      std::move(imageFile)));
}

// The way back from ArchivedImagePath: "/yaro/archive/034721/2026-12-22_10-15-00.bin" becomes
// "034721/2026-12-22_10-15-00.bin". The work is done on the text alone, without a look at the file
// system. An empty path, meaning that no image was kept, has to stay empty.
std::string RelativeToArchive(const std::string& path) {
  return path.empty() ? path
                      : std::filesystem::path(path).lexically_relative(kArchiveFolder).string();
}

val TextsValue(const std::vector<CoreText>& texts) {
  val array = val::array();
  for (const CoreText& text : texts) {
    array.call<void>("push", TextValue(text));
  }
  return array;
}

val StringsValue(const std::vector<std::string>& strings) {
  val array = val::array();
  for (const std::string& string : strings) {
    array.call<void>("push", string);
  }
  return array;
}

std::vector<ArchiveFile> ArchiveFilesOf(const val& files) {
  std::vector<ArchiveFile> read;
  const int count = files["length"].as<int>();
  for (int i = 0; i < count; ++i) {
    const val file = files[i];
    const val modified = file["modified"];
    // A file without a numeric modified time is taken with 0, not refused.
    read.push_back({file["path"].as<std::string>(), BytesOf(file["bytes"]),
                    modified.isNumber() ? modified.as<double>() : 0.0});
  }
  return read;
}

// The same three fields that ArchiveFilesOf reads, so the page can store these entries and hand
// them back to LoadArchive unchanged.
val ArchiveFileValue(const ArchiveFile& file) {
  val entry = val::object();
  entry.set("path", file.path);
  entry.set("bytes", BytesValue(file.bytes));
  entry.set("modified", file.modified);
  return entry;
}

val ArchiveFilesValue(const std::vector<ArchiveFile>& files) {
  val array = val::array();
  for (const ArchiveFile& file : files) {
    array.call<void>("push", ArchiveFileValue(file));
  }
  return array;
}

// A download's image by its path in the archive, "034721/2026-12-22_10-15-00.bin"; a path that
// leaves the archive is the page's mistake.
std::string ArchivedImagePath(const std::string& relative) {
  const std::filesystem::path path(relative);
  // An absolute path has to be refused before the joining below, because the / operator of
  // std::filesystem drops the left side when the right one is absolute, and the archive folder
  // would be lost.
  bool inside = !relative.empty() && path.is_relative();
  for (const std::filesystem::path& part : path) {
    // Compares whole components, so "034721/../x.bin" is refused although it would end inside the
    // archive, while a name that merely contains two dots passes.
    inside = inside && part != "..";
  }
  if (!inside) {
    throw std::invalid_argument("not a download of the archive: " + relative);
  }
  return (kArchiveFolder / path).string();
}

// No profile gives null, which is how the page learns that the line is the separator or not there.
// A dive without points still gives an object: its points are empty and its description holds the
// text to show instead.
val ProfileValue(const std::optional<PageProfile>& profile) {
  if (!profile) {
    return val::null();
  }
  val points = val::array();
  for (const ProfilePoint& point : profile->points) {
    val entry = val::object();
    entry.set("seconds", point.seconds);
    entry.set("depth", DepthMetres(point));
    points.call<void>("push", entry);
  }
  val scale = val::object();
  scale.set("timeMinutes", profile->scale.timeMinutes);
  scale.set("timeStepMinutes", profile->scale.timeStepMinutes);
  scale.set("depthMetres", profile->scale.depthMetres);
  scale.set("depthStepMetres", profile->scale.depthStepMetres);
  val object = val::object();
  object.set("caption", TextValue(profile->caption));
  object.set("points", points);
  // Divided by 100.0 and not by 100, so that 2534 cm becomes 25.34 m and not 25.
  object.set("maxDepth", profile->maximumDepthCentimetres / 100.0);
  object.set("scale", scale);
  object.set("description", TextValue(profile->description));
  return object;
}

// The core's module functions.

val Texts() {
  // The keys on the left are the names the page looks up, and the texts go out through TextValue
  // as templates with their places unfilled. A text the page needs in addition gets its row here.
  const std::pair<const char*, MarkedText> texts[] = {
      {"startTransfer", kStartTransferText},
      {"receiving", kReceivingText},
      {"silence", kSilenceText},
      {"noPort", kNoPortMessage},
      {"portBusy", kPortBusyMessage},
      {"communication", kCommunicationMessage},
      {"invalidImage", kInvalidImageMessage},
      {"invalidImageFile", kInvalidImageFileMessage},
      {"fileExists", kFileExistsMessage},
      {"fileAccess", kFileAccessMessage},
      {"diveListHeader", kDiveListHeader},
      {"noNewDives", kNoNewDivesMessage},
      {"oneNewDive", kOneNewDiveText},
      {"newDives", kNewDivesText},
      {"profileCaption", kProfileCaption},
      {"noProfile", kNoProfileText},
      {"noSamples", kNoSamplesText},
      {"noDive", kNoDiveText},
      {"timeAxisTitle", kTimeAxisTitle},
      {"depthAxisTitle", kDepthAxisTitle},
  };
  val object = val::object();
  for (const auto& [name, text] : texts) {
    object.set(name, TextValue(CoreText(text)));
  }
  return object;
}

std::string SeparatorLine() {
  return kSeparatorLine;
}

int ProgressMaximum() {
  return kProgressMaximum;
}

// Kept in the archive before the list, as the desktop keeps a download.
val TransferOfReception(const PageReception& reception, val time, val options) {
  // Options and time are read inside the guarded call, so a moment that does not exist comes back
  // as { error }. The transfer holds its own copy of the image, and the page may delete the
  // reception afterwards.
  return Guarded([&] {
    const PageOptions chosen = OptionsOf(options);
    // Passing a unique_ptr to PageArchive, not to its base, chooses the constructor that also
    // remembers the page's archive; ArchiveSentences, ArchivedImage and FailedImage draw on it.
    return val(PageTransfer(reception.Image(), TimeOf(time), chosen,
                            std::make_unique<PageArchive>(kArchiveFolder, ChoicesOf(chosen))));
  });
}

val TransferOfImageFile(val bytes, std::string fileName, val time, val options) {
  return Guarded([&] {
    // The bytes become an image first, so a file that cannot be read as one fails here, before an
    // archive is opened or a transfer made.
    const MemoryImage image = ImageOfFileBytes(BytesOf(bytes), fileName);
    return TransferValue(image, TimeOf(time), OptionsOf(options), fileName);
  });
}

val TransferOfDump(std::string dcdump, val dateTime, std::string fileName, val time, val options) {
  return Guarded([&] {
    const MemoryImage image = MemoryDumpImage(dcdump);
    // A time given by the page wins. With null or undefined the time is taken from the dump's own
    // dateTime, and a dateTime that is not a string is passed on as an empty text.
    const LocalDateTime transferTime =
        time.isNull() || time.isUndefined()
            ? MemoryDumpTime(dateTime.isString() ? dateTime.as<std::string>() : "")
            : TimeOf(time);
    return TransferValue(image, transferTime, OptionsOf(options), fileName);
  });
}

// The archive, as the page mirrors it.

val LoadArchive(val files) {
  return Guarded([&] {
    Mirror().Load(ArchiveFilesOf(files));
    // There is nothing to report, but the page needs a value it can tell from { error }.
    return val(true);
  });
}

val ArchiveChangesValue() {
  return Guarded([&] {
    // Written files come with their bytes, removed ones as paths only.
    const ArchiveChanges changes = Mirror().Changes();
    val object = val::object();
    object.set("written", ArchiveFilesValue(changes.written));
    object.set("removed", StringsValue(changes.removed));
    return object;
  });
}

val ArchiveFilesOfTheArchive() {
  // Reads the folder directly and leaves the mirror out, so asking for all files does not disturb
  // its account of the changes.
  return Guarded([&] { return ArchiveFilesValue(ArchiveFiles(kArchiveFolder)); });
}

// The folder's files are put in the module's file system under its name, read as history reads
// an archive, taken in, and removed again.
val ImportArchiveFiles(val files, std::string folderName) {
  return Guarded([&] {
    const std::filesystem::path name(folderName);
    // The name has to be a single component, since it is joined to the import folder and written
    // to. "a/b" and "/a" have a parent path and are refused by that; "." and ".." have none and
    // need their own test, for ".." would lead out of the import folder.
    if (folderName.empty() || name.has_parent_path() || folderName == "." || folderName == "..") {
      throw std::invalid_argument("not a folder's name: " + folderName);
    }
    const std::filesystem::path staged = kImportFolder / name;
    // Clears what an earlier call may have left behind, so that files of another folder are not
    // read along with these.
    std::filesystem::remove_all(kImportFolder);
    WriteArchiveFiles(staged, ArchiveFilesOf(files));
    // Declared outside the try block because the result is still needed after the staged files are
    // gone.
    ArchiveImport import;
    try {
      import = ImportArchive(staged, kArchiveFolder);
    } catch (...) {
      // The staged files go on failure too; the exception then travels on to Guarded, which tells
      // the page.
      std::filesystem::remove_all(kImportFolder);
      throw;
    }
    std::filesystem::remove_all(kImportFolder);
    std::vector<std::string> taken;
    for (const std::string& image : import.taken) {
      // The images taken in now lie in the archive, so their paths are given relative to it, in
      // the form ArchivedDownloadValue and TransferOfArchivedDownload accept.
      taken.push_back(RelativeToArchive(image));
    }
    val object = val::object();
    object.set("taken", StringsValue(taken));
    object.set("alreadyThere", import.alreadyThere);
    object.set("leftOut", TextsValue(import.leftOut));
    return object;
  });
}

val ArchivedDownloads() {
  return Guarded([&] {
    const ArchiveContents contents = ReadArchive(kArchiveFolder, std::nullopt);
    std::vector<std::string> images;
    for (const ReadDownload& download : contents.downloads) {
      images.push_back(RelativeToArchive(download.image));
    }
    return StringsValue(images);
  });
}

// Tells the page about a download without opening a transfer. With mergeCount it can ask the diver
// whether the merges are to be made again, and it passes the answer as applyMerges to
// TransferOfArchivedDownload. A recordProblem does not make the call fail; it is given beside the
// time and the count.
val ArchivedDownloadValue(std::string path) {
  return Guarded([&] {
    const ReopenedDownload download = ReadArchivedDownload(ArchivedImagePath(path));
    val object = val::object();
    object.set("time", TimeValue(download.transferTime));
    object.set("mergeCount", static_cast<int>(download.merges.size()));
    object.set("recordProblem",
               download.recordProblem ? TextValue(*download.recordProblem) : val::null());
    return object;
  });
}

// As the desktop opens one again: the image at its recorded time (or its name's), the merges made
// then made again when the diver wants them, nothing written into the archive.
val TransferOfArchivedDownload(std::string path, val options, bool applyMerges) {
  return Guarded([&] {
    const std::string image = ArchivedImagePath(path);
    const ReopenedDownload download = ReadArchivedDownload(image);
    const PageOptions chosen = OptionsOf(options);
    // The transfer gets only the last part of the path as its file name, "2026-12-22_10-15-00.bin"
    // without the folder before it.
    PageTransfer transfer(download.image, download.transferTime, chosen,
                          std::make_unique<PageArchive>(
                              PageArchive::Opened(kArchiveFolder, ChoicesOf(chosen), image)),
                          std::filesystem::path(path).filename().string());
    if (applyMerges) {
      // Has to happen before Start, which makes the remembered merges; the page cannot call Start
      // earlier, as it does not hold the transfer yet.
      transfer.MakeAgainAtStart(download.merges);
    }
    // The transfer owns its archive through a unique_ptr and can only be moved. Its plain pointer
    // to the page's archive stays right, because the archive itself does not change its place on
    // the heap.
    return val(std::move(transfer));
  });
}

val HistoryOfTheArchive() {
  return Guarded([&] { return val(PageHistory(kArchiveFolder)); });
}

val TransferTimeOfFileName(std::string fileName) {
  // A name that holds no transfer time is an ordinary case and gives null, not { error }.
  const auto time = TransferTimeOfName(fileName);
  return time ? TimeValue(*time) : val::null();
}

// The reception's methods.

val Feed(PageReception& reception, val bytes) {
  // The chunk is copied before it is fed, so the page may reuse its buffer as soon as the call
  // returns.
  const std::vector<std::uint8_t> chunk = BytesOf(bytes);
  const ReceptionNews news = reception.Receiver().Feed(chunk);
  val object = val::object();
  // Given as a double so that the page gets a plain JavaScript number whatever the width of the
  // counter; StoredBytes and Missing do the same.
  object.set("taken", static_cast<double>(news.taken));
  object.set("steps", news.steps);
  object.set("synchronised", news.synchronised);
  object.set("complete", news.complete);
  return object;
}

double StoredBytes(const PageReception& reception) {
  return static_cast<double>(reception.Receiver().StoredBytes());
}

double Missing(const PageReception& reception) {
  return static_cast<double>(reception.Receiver().Missing());
}

bool Complete(const PageReception& reception) {
  return reception.Receiver().Complete();
}

// The transfer's methods.

val Start(PageTransfer& transfer) {
  // Three answers are possible: { outcome: null } when the transfer came to the list and waits for
  // Finish, { outcome: {...} } when it ended before that, and { error } when the call failed, as a
  // second Start does.
  return Guarded([&] {
    const std::optional<PageOutcome> outcome = transfer.Start();
    val object = val::object();
    object.set("outcome", outcome ? OutcomeValue(*outcome) : val::null());
    return object;
  });
}

// Works only while the list is shown; before Start or after Finish the transfer throws and the
// page gets { error }.
val ComputerInfoValue(const PageTransfer& transfer) {
  return Guarded([&] {
    const ComputerInfoTexts texts = transfer.ComputerInfo();
    val object = val::object();
    object.set("model", TextValue(texts.model));
    object.set("diveCount", TextValue(texts.diveCount));
    object.set("totalDives", TextValue(texts.totalDives));
    object.set("profiles", TextValue(texts.profiles));
    object.set("battery", TextValue(texts.battery));
    object.set("serialNumber", TextValue(texts.serialNumber));
    object.set("systemDate", TextValue(texts.systemDate));
    object.set("computerDate", TextValue(texts.computerDate));
    return object;
  });
}

// The position of a line in this array is the lineIndex that CanMerge, Merge and Profile take. A
// merge changes the list, so the page has to fetch the lines again after one before it uses an
// index.
val Lines(const PageTransfer& transfer, std::string decimalSeparator) {
  return Guarded([&] {
    val lines = val::array();
    for (const std::string& line : transfer.Lines(decimalSeparator)) {
      lines.call<void>("push", line);
    }
    return lines;
  });
}

// Gives a plain bool, which has no room for { error }. Any exception, such as that of a call
// outside the list's stage, therefore counts as a merge that is not offered.
bool CanMerge(const PageTransfer& transfer, int lineIndex) {
  try {
    return transfer.CanMerge(lineIndex);
  } catch (...) {
    return false;
  }
}

val Merge(PageTransfer& transfer, int lineIndex) {
  return Guarded([&] { return val(transfer.Merge(lineIndex)); });
}

// Null unless only the new dives were chosen. Merges can change the number, so it is worth asking
// again after each.
val NewDiveCount(const PageTransfer& transfer) {
  return Guarded([&] { return OptionalNumber(transfer.NewDiveCount()); });
}

val Profile(const PageTransfer& transfer, int lineIndex, std::string decimalSeparator) {
  return Guarded([&] { return ProfileValue(transfer.Profile(lineIndex, decimalSeparator)); });
}

// Ends the transfer for either answer, and a second call gives { error }. The files are copies, so
// the page can delete the transfer as soon as it has the outcome.
val Finish(PageTransfer& transfer, bool accepted) {
  return Guarded([&] { return OutcomeValue(transfer.Finish(accepted)); });
}

val ArchiveSentences(const PageTransfer& transfer) {
  return TextsValue(transfer.ArchiveSentences());
}

// An empty string tells the page that no image was kept; FailedImage answers in the same way.
std::string ArchivedImage(const PageTransfer& transfer) {
  return RelativeToArchive(transfer.KeptImage());
}

std::string FailedImage(const PageTransfer& transfer) {
  return RelativeToArchive(transfer.KeptFailedImage());
}

// The history's methods.

val HistoryLinesValue(const PageHistory& history, std::string decimalSeparator) {
  return StringsValue(history.Lines(decimalSeparator));
}

val HistoryLeftOut(const PageHistory& history) {
  return TextsValue(history.LeftOut());
}

// Here lineIndex counts in the history's own lines, those HistoryLinesValue gives, and not in
// those of a transfer.
val HistoryProfile(const PageHistory& history, int lineIndex, std::string decimalSeparator) {
  return Guarded([&] { return ProfileValue(history.Profile(lineIndex, decimalSeparator)); });
}

val HistoryUddf(const PageHistory& history) {
  return Guarded([&] {
    const auto bytes = history.UddfBytes();
    // Null when the history has no UDDF to give; otherwise a copy that outlives the local bytes.
    return bytes ? BytesValue(*bytes) : val::null();
  });
}

// The warm-up's archive folder: beside the archive, so never mirrored, and gone again at once.
const std::filesystem::path kWarmUpFolder = "/yaro/warm-up";

// A transfer of an image of the binding's own making, its bytes received as the port's chunks
// come and started, kept into an archive of its own that is removed again: for the page to take
// once through the list, out of the diver's sight, before the diver's first. Chromium compiles
// the WebAssembly a function at a time as it is first called; without this the diver's first
// list waits for it.
val WarmUpTransfer() {
  return Guarded([] {
    const MemoryImage image = WarmUpImage();
    std::vector<std::uint8_t> wire(image.begin(), image.end());
    for (std::uint8_t& byte : wire) {
      // The reception expects bytes with their bits in the line's order, so the image is reversed
      // first: 0xF4 is sent as 0x2F and arrives as 0xF4 again.
      byte = BitReverseTable[byte];
    }
    PageReception reception;
    constexpr std::size_t kChunk = 48;
    for (std::size_t first = 0; first < wire.size(); first += kChunk) {
      // The last chunk may be shorter: 100 bytes would go as 48, 48 and 4.
      const std::size_t size = std::min(kChunk, wire.size() - first);
      // The view needs no slice here, since Feed copies the bytes while the vector behind it is
      // still alive.
      Feed(reception, val(emscripten::typed_memory_view(size, wire.data() + first)));
    }
    const PageOptions options;
    // The optional may be dereferenced unchecked because noon on 1 January 2000 is a real moment.
    PageTransfer transfer(reception.Image(), *TransferTimeOf(2000, 1, 1, 12, 0, 0), options,
                          std::make_unique<PageArchive>(kWarmUpFolder, ChoicesOf(options)));
    // The guarded Start of this file, not the method: a failure comes back as a value, so the
    // removal of the folder below is reached in that case too.
    const val started = Start(transfer);
    std::error_code ignored;
    // With an error_code the removal does not throw, so a folder that cannot be removed does not
    // spoil the warm-up.
    std::filesystem::remove_all(kWarmUpFolder, ignored);
    // The transfer handed out has already been started: the page goes straight on to the list's
    // calls and must not call start() on it.
    return started.hasOwnProperty("error") ? started : val(std::move(transfer));
  });
}

}  // namespace
}  // namespace yaro

// The strings are the names the page uses and need not match the C++ ones: transferTimeOfName is
// TransferTimeOfFileName here. A renamed string has to be followed in the page and its type
// declarations.
EMSCRIPTEN_BINDINGS(yaro_core) {
  using namespace emscripten;
  using namespace yaro;
  function("texts", &Texts);
  function("separatorLine", &SeparatorLine);
  function("progressMaximum", &ProgressMaximum);
  function("transferOfReception", &TransferOfReception);
  function("transferOfImageFile", &TransferOfImageFile);
  function("transferOfDump", &TransferOfDump);
  function("transferTimeOfName", &TransferTimeOfFileName);
  function("loadArchive", &LoadArchive);
  function("archiveChanges", &ArchiveChangesValue);
  function("archiveFiles", &ArchiveFilesOfTheArchive);
  function("importArchive", &ImportArchiveFiles);
  function("archivedDownloads", &ArchivedDownloads);
  function("archivedDownload", &ArchivedDownloadValue);
  function("transferOfArchivedDownload", &TransferOfArchivedDownload);
  function("history", &HistoryOfTheArchive);
  function("warmUpTransfer", &WarmUpTransfer);
  // The only class here the page can create with new. Its methods are free functions whose first
  // parameter is the object itself, and delete() is added by embind.
  class_<PageReception>("Reception")
      .constructor<>()
      .function("feed", &Feed)
      .function("storedBytes", &StoredBytes)
      .function("missing", &Missing)
      .function("complete", &Complete);
  // Has no constructor for the page: a transfer comes from one of the transferOf functions or from
  // warmUpTransfer.
  class_<PageTransfer>("Transfer")
      .function("start", &Start)
      .function("computerInfo", &ComputerInfoValue)
      .function("lines", &Lines)
      .function("canMerge", &CanMerge)
      .function("merge", &Merge)
      .function("newDiveCount", &NewDiveCount)
      .function("profile", &Profile)
      .function("finish", &Finish)
      .function("archiveSentences", &ArchiveSentences)
      .function("archivedImage", &ArchivedImage)
      .function("failedImage", &FailedImage);
  // Likewise without a constructor; the page gets one from history().
  class_<PageHistory>("History")
      .function("lines", &HistoryLinesValue)
      .function("leftOut", &HistoryLeftOut)
      .function("profile", &HistoryProfile)
      .function("uddf", &HistoryUddf);
}
