/*
 * Turns a transfer time and a number into a download's name and back, and chooses which old failed
 * images to remove. Reading is strict, and the choice relies on it: a file whose stem does not
 * read as a download's name is never listed. Nothing here touches the file system; the caller
 * passes in names and write times and gets names back.
 */
#include "archive/archive_names.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <tuple>

#include "decoding/date_time_text.h"

namespace yaro {

namespace {

// "_N" with N from 2 on, without a leading zero; the whole rest of the name.
std::optional<int> Number(std::string_view rest) {
  // The first download of a second has no suffix. "_1" is refused below, so each number has just
  // one spelling.
  if (rest.empty()) {
    return 1;
  }
  if (rest.size() < 2 || rest.front() != '_' || rest[1] == '0') {
    return std::nullopt;
  }
  int number = 0;
  const char* end = rest.data() + rest.size();
  const auto [stop, error] = std::from_chars(rest.data() + 1, end, number);
  // "_2x" fails because parsing stops before the end, a number too large for int sets the error,
  // and "_-3" parses but is below 2.
  if (error != std::errc{} || stop != end || number < 2) {
    return std::nullopt;
  }
  return number;
}

// Compares the number as a number, so that "_2" comes before "_10", which the order of the text
// would reverse.
auto Order(const ParsedDownloadName& parsed) {
  const LocalDateTime& t = parsed.transferTime;
  return std::tuple(t.year, t.month, t.day, t.hour, t.minute, t.second, parsed.number);
}

}  // namespace

std::string DownloadName(const LocalDateTime& transferTime, int number) {
  char text[40];  // room for any uint16 in every field
  std::snprintf(text, sizeof text, "%04u-%02u-%02u_%02u-%02u-%02u", unsigned{transferTime.year},
                unsigned{transferTime.month}, unsigned{transferTime.day},
                unsigned{transferTime.hour}, unsigned{transferTime.minute},
                unsigned{transferTime.second});
  // The parentheses build a std::string first; text + "_" alone would add two pointers and not
  // compile.
  return number > 1 ? text + ("_" + std::to_string(number)) : std::string(text);
}

std::optional<ParsedDownloadName> ReadDownloadName(std::string_view name) {
  // "YYYY-MM-DD_HH-MM-SS": the separators at their places, digits between them.
  constexpr std::string_view kSeparators = "--_--";
  constexpr std::size_t kSeparatorAt[] = {4, 7, 10, 13, 16};
  constexpr std::size_t kLength = 19;
  if (name.size() < kLength) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < kSeparators.size(); ++i) {
    if (name[kSeparatorAt[i]] != kSeparators[i]) {
      return std::nullopt;
    }
  }
  const auto number = Number(name.substr(kLength));
  if (!number) {
    return std::nullopt;
  }
  // As strict as the record's time: a name of a day that no calendar has (a 30 February, a
  // month 99) is no download's.
  std::string text(name.substr(0, kLength));
  // The hyphens of the date stay; "2026-12-25_16-01-31" becomes "2026-12-25 16:01:31" for
  // DateTimeOfText.
  text[kSeparatorAt[2]] = ' ';
  text[kSeparatorAt[3]] = ':';
  text[kSeparatorAt[4]] = ':';
  const auto time = DateTimeOfText(text, ' ');
  if (!time) {
    return std::nullopt;
  }
  return ParsedDownloadName{*time, *number};
}

std::vector<std::string> FailedImagesToRemove(const std::vector<FailedFolderFile>& files,
                                              const std::string& justWritten, std::size_t kept) {
  struct Image {
    std::filesystem::file_time_type written;
    ParsedDownloadName parsed;
    std::string name;
  };
  const std::string_view extension = kImageExtension;
  std::vector<Image> others;
  for (const FailedFolderFile& file : files) {
    if (file.name == justWritten || !file.name.ends_with(extension)) {
      continue;
    }
    const std::string_view stem =
        std::string_view(file.name).substr(0, file.name.size() - extension.size());
    if (const auto parsed = ReadDownloadName(stem)) {
      others.push_back({file.written, *parsed, file.name});
    }
  }
  // The image just written takes one of the kept places, so 20 kept leaves 19 others. Zero is
  // handled apart because the unsigned subtraction would wrap.
  const std::size_t othersKept = kept == 0 ? 0 : kept - 1;
  if (others.size() <= othersKept) {
    return {};
  }
  std::sort(others.begin(), others.end(), [](const Image& a, const Image& b) {
    return std::pair(a.written, Order(a.parsed)) < std::pair(b.written, Order(b.parsed));
  });
  std::vector<std::string> oldest;
  // With 22 others and 19 to keep, the first three in the sorted order are named. The early return
  // above keeps this subtraction from wrapping.
  for (std::size_t i = 0; i < others.size() - othersKept; ++i) {
    oldest.push_back(others[i].name);
  }
  return oldest;
}

}  // namespace yaro
