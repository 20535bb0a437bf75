/*
 * Turns what the page has at hand into a memory image or a transfer time. A file of the wrong size
 * throws with a sentence for the diver, whereas a name or date that does not fit just gives no
 * value.
 */
#include "web_binding/page_sources.h"

#include <algorithm>
#include <cstdio>

#include "archive/archive_names.h"
#include "decoding/date_time_text.h"
#include "texts/errors.h"

namespace yaro {

MemoryImage ImageOfFileBytes(std::span<const std::uint8_t> bytes, const std::string& fileName) {
  const std::string expected = std::to_string(kImageSize);
  // Too large and too small are told apart for the wording: the first names just the limit, the
  // second the actual size.
  if (bytes.size() > kImageSize) {
    throw YaroError(
        CoreText(MarkedText("yaro::CoreTexts",
                            "Die Datei %1 ist kein Speicherabbild: mehr als %2 statt %2 Bytes"),
                 {fileName, expected}));
  }
  if (bytes.size() < kImageSize) {
    throw YaroError(CoreText(
        MarkedText("yaro::CoreTexts", "Die Datei %1 ist kein Speicherabbild: %2 statt %3 Bytes"),
        {fileName, std::to_string(bytes.size()), expected}));
  }
  MemoryImage image{};
  std::copy(bytes.begin(), bytes.end(), image.begin());
  return image;
}

std::optional<LocalDateTime> TransferTimeOfName(std::string_view fileName) {
  const std::string_view extension = kImageExtension;
  // Must come before the subtraction below, which would wrap around for a name shorter than the
  // extension.
  if (!fileName.ends_with(extension)) {
    return std::nullopt;
  }
  const auto parsed = ReadDownloadName(fileName.substr(0, fileName.size() - extension.size()));
  if (!parsed) {
    return std::nullopt;
  }
  return parsed->transferTime;
}

std::optional<LocalDateTime> TransferTimeOf(int year, int month, int day, int hour, int minute,
                                            int second) {
  // Padded with zeros to the form the text functions read: 2026, 3, 5, 9, 7, 0 become "2026-03-05
  // 09:07:00". snprintf cuts off what would exceed the buffer.
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  // The shape is settled first, so DateTimeOfText gets only text that passed it.
  if (!HasDateTimeShape(text, ' ')) {
    return std::nullopt;
  }
  return DateTimeOfText(text, ' ');
}

}  // namespace yaro
