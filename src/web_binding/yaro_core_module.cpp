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
//             profile(i, sep), finish(accepted), delete()
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "archive/new_dives.h"
#include "divelist/computer_info.h"
#include "divelist/dive_list.h"
#include "divelist/profile_caption.h"
#include "image/bit_reverse.h"
#include "image/reception.h"
#include "memory_dump/memory_dump.h"
#include "texts/errors.h"
#include "transfer/reception_display.h"
#include "transfer/user_messages.h"
#include "web_binding/page_archive.h"
#include "web_binding/page_reception.h"
#include "web_binding/page_sources.h"
#include "web_binding/page_transfer.h"
#include "web_binding/warm_up_image.h"

namespace yaro {
namespace {

using emscripten::val;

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

std::vector<std::uint8_t> BytesOf(const val& array) {
  return emscripten::convertJSArrayToNumberVector<std::uint8_t>(array);
}

val BytesValue(const std::vector<std::uint8_t>& bytes) {
  return val(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<val>("slice");
}

val OptionalNumber(const std::optional<int>& number) {
  return number ? val(*number) : val::null();
}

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

LocalDateTime TimeOf(const val& time) {
  const auto field = [&](const char* name) { return time[name].as<int>(); };
  const auto moment = TransferTimeOf(field("year"), field("month"), field("day"), field("hour"),
                                     field("minute"), field("second"));
  if (!moment) {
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

PageOptions OptionsOf(const val& options) {
  return {.uddf = options["uddf"].as<bool>(), .onlyNew = options["onlyNew"].as<bool>()};
}

val TransferValue(const MemoryImage& image, const LocalDateTime& time, const PageOptions& options,
                  std::string imageFile) {
  return val(PageTransfer(image, time, options,
                          std::make_unique<NoEarlierDownloads>(options.onlyNew),
                          std::move(imageFile)));
}

// The core's module functions.

val Texts() {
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

val TransferOfReception(const PageReception& reception, val time, val options) {
  return Guarded(
      [&] { return TransferValue(reception.Image(), TimeOf(time), OptionsOf(options), ""); });
}

val TransferOfImageFile(val bytes, std::string fileName, val time, val options) {
  return Guarded([&] {
    const MemoryImage image = ImageOfFileBytes(BytesOf(bytes), fileName);
    return TransferValue(image, TimeOf(time), OptionsOf(options), fileName);
  });
}

val TransferOfDump(std::string dcdump, val dateTime, std::string fileName, val time, val options) {
  return Guarded([&] {
    const MemoryImage image = MemoryDumpImage(dcdump);
    const LocalDateTime transferTime =
        time.isNull() || time.isUndefined()
            ? MemoryDumpTime(dateTime.isString() ? dateTime.as<std::string>() : "")
            : TimeOf(time);
    return TransferValue(image, transferTime, OptionsOf(options), fileName);
  });
}

val TransferTimeOfFileName(std::string fileName) {
  const auto time = TransferTimeOfName(fileName);
  return time ? TimeValue(*time) : val::null();
}

// The reception's methods.

val Feed(PageReception& reception, val bytes) {
  const std::vector<std::uint8_t> chunk = BytesOf(bytes);
  const ReceptionNews news = reception.Receiver().Feed(chunk);
  val object = val::object();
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
  return Guarded([&] {
    const std::optional<PageOutcome> outcome = transfer.Start();
    val object = val::object();
    object.set("outcome", outcome ? OutcomeValue(*outcome) : val::null());
    return object;
  });
}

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

val Lines(const PageTransfer& transfer, std::string decimalSeparator) {
  return Guarded([&] {
    val lines = val::array();
    for (const std::string& line : transfer.Lines(decimalSeparator)) {
      lines.call<void>("push", line);
    }
    return lines;
  });
}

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

val NewDiveCount(const PageTransfer& transfer) {
  return Guarded([&] { return OptionalNumber(transfer.NewDiveCount()); });
}

val Profile(const PageTransfer& transfer, int lineIndex, std::string decimalSeparator) {
  return Guarded([&] {
    const std::optional<PageProfile> profile = transfer.Profile(lineIndex, decimalSeparator);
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
    object.set("maxDepth", profile->maximumDepthCentimetres / 100.0);
    object.set("scale", scale);
    object.set("description", TextValue(profile->description));
    return object;
  });
}

val Finish(PageTransfer& transfer, bool accepted) {
  return Guarded([&] { return OutcomeValue(transfer.Finish(accepted)); });
}

// A transfer of an image of the binding's own making, its bytes received as the port's chunks
// come, with no archive: for the page to take once through the list, out of the diver's sight,
// before the diver's first. Chromium compiles the WebAssembly a function at a time as it is first
// called; without this the diver's first list waits for it.
val WarmUpTransfer() {
  return Guarded([] {
    const MemoryImage image = WarmUpImage();
    std::vector<std::uint8_t> wire(image.begin(), image.end());
    for (std::uint8_t& byte : wire) {
      byte = BitReverseTable[byte];
    }
    PageReception reception;
    constexpr std::size_t kChunk = 48;
    for (std::size_t first = 0; first < wire.size(); first += kChunk) {
      const std::size_t size = std::min(kChunk, wire.size() - first);
      Feed(reception, val(emscripten::typed_memory_view(size, wire.data() + first)));
    }
    return val(PageTransfer(reception.Image(), *TransferTimeOf(2000, 1, 1, 12, 0, 0), PageOptions{},
                            std::make_unique<NoEarlierDownloads>(false)));
  });
}

}  // namespace
}  // namespace yaro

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
  function("warmUpTransfer", &WarmUpTransfer);
  class_<PageReception>("Reception")
      .constructor<>()
      .function("feed", &Feed)
      .function("storedBytes", &StoredBytes)
      .function("missing", &Missing)
      .function("complete", &Complete);
  class_<PageTransfer>("Transfer")
      .function("start", &Start)
      .function("computerInfo", &ComputerInfoValue)
      .function("lines", &Lines)
      .function("canMerge", &CanMerge)
      .function("merge", &Merge)
      .function("newDiveCount", &NewDiveCount)
      .function("profile", &Profile)
      .function("finish", &Finish);
}
