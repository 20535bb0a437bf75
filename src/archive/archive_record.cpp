/*
 * Writes an archive record as text and reads it back strictly, both directions sharing the same
 * keys and end words. Reading goes through Lines, which hands out one line at a time and remembers
 * it with its number, so that an error can name and quote it. The order is fixed: version,
 * transfer time, merges if there are some, end, then nothing more. Whatever departs from it is
 * thrown as an ArchiveRecordError, so the caller gets a complete record or none.
 */
#include "archive/archive_record.h"

#include <algorithm>
#include <array>
#include <optional>

#include "archive/archive_error.h"
#include "decoding/date_time_text.h"

namespace yaro {

namespace {

// The blank at the end belongs to each key: starts_with checks it too, and what follows the key's
// length is the bare value.
constexpr std::string_view kVersionKey = "yaro-archive-record ";
constexpr std::string_view kTransferTimeKey = "transfer-time ";
constexpr std::string_view kMergeKey = "merge ";
constexpr std::string_view kEndKey = "end ";

// A line quoted in a message is cut, so that garbage does not fill the diver's screen.
constexpr std::size_t kQuotedLength = 60;

// These words stand in the written records; with one changed, records that hold the old word can
// no longer be read.
constexpr std::array<std::pair<ListEnd, std::string_view>, 4> kEndWords = {{
    {ListEnd::Open, "open"},
    {ListEnd::Accepted, "accepted"},
    {ListEnd::Cancelled, "cancelled"},
    {ListEnd::NotWritten, "not-written"},
}};

// The search result is used without a check, so each ListEnd value needs its row in kEndWords.
std::string_view EndWord(ListEnd end) {
  return std::find_if(kEndWords.begin(), kEndWords.end(),
                      [end](const auto& word) { return word.first == end; })
      ->second;
}

std::optional<ListEnd> ReadEndWord(std::string_view text) {
  const auto found = std::find_if(kEndWords.begin(), kEndWords.end(),
                                  [text](const auto& word) { return word.second == text; });
  return found == kEndWords.end() ? std::nullopt : std::optional(found->first);
}

// "IDENTITY IDENTITY"
std::optional<RememberedMerge> ReadMerge(std::string_view text) {
  // Splits at the first blank; a further one would go to ReadIdentityText as part of the second
  // identity.
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) {
    return std::nullopt;
  }
  const auto earlier = ReadIdentityText(text.substr(0, blank));
  const auto later = ReadIdentityText(text.substr(blank + 1));
  if (!earlier || !later) {
    return std::nullopt;
  }
  return RememberedMerge{*earlier, *later};
}

// The text's lines, each with its number, one by one; a line must end with a line feed.
class Lines {
 public:
  // Only views are held, so the text must outlive this object and the lines it returns.
  explicit Lines(std::string_view text) : rest_(text) {}

  bool AtEnd() const { return rest_.empty(); }
  int Number() const { return number_; }

  // The next line, without its line feed; "line missing" when there is none.
  std::string_view Next(std::string_view expected) {
    ++number_;
    if (rest_.empty()) {
      throw ArchiveRecordError(
          CoreText(MarkedText("yaro::CoreTexts", "%1 fehlt; erwartet wird „%2…“."),
                   {Where(), std::string(expected)}));
    }
    const std::size_t end = rest_.find('\n');
    // A last line without its line feed is refused even if it reads "end accepted"; a text cut off
    // there does not pass as whole.
    if (end == std::string_view::npos) {
      throw ArchiveRecordError(
          CoreText(MarkedText("yaro::CoreTexts", "%1 endet ohne Zeilenumbruch."), {Where()}));
    }
    current_ = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return current_;
  }

  // Quotes the line Next returned last, so it is called before the next one is fetched. As it
  // never returns, callers may use their optional right after the test.
  [[noreturn]] void Unreadable() const {
    const bool cut = current_.size() > kQuotedLength;
    throw ArchiveRecordError(
        CoreText(MarkedText("yaro::CoreTexts", "%1 ist nicht lesbar: „%2“."),
                 {Where(), std::string(current_.substr(0, kQuotedLength)) + (cut ? "…" : "")}));
  }

  CoreText Where() const {
    return CoreText(MarkedText("yaro::CoreTexts", "Zeile %1 des Übertragungsprotokolls"),
                    {std::to_string(number_)});
  }

 private:
  std::string_view rest_;
  std::string_view current_;
  int number_ = 0;
};

void ReadVersion(Lines& lines) {
  const std::string_view line = lines.Next(kVersionKey);
  if (!line.starts_with(kVersionKey)) {
    lines.Unreadable();
  }
  const std::string_view version = line.substr(kVersionKey.size());
  if (version == std::to_string(kArchiveRecordVersion)) {
    return;
  }
  // Tells another version from garbage: "2" gets the message about versions, while "1x" or nothing
  // at all is an unreadable line.
  const bool digits = !version.empty() && std::all_of(version.begin(), version.end(),
                                                      [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) {
    lines.Unreadable();
  }
  throw ArchiveRecordError(CoreText(
      MarkedText("yaro::CoreTexts",
                 "%1 nennt die Version %2; diese Version von YARO liest nur die Version %3."),
      {lines.Where(), std::string(version), std::to_string(kArchiveRecordVersion)}));
}

}  // namespace

std::string ArchiveRecordText(const ArchiveRecord& record) {
  std::string text;
  text += std::string(kVersionKey) + std::to_string(kArchiveRecordVersion) + "\n";
  text += std::string(kTransferTimeKey) + TextOfDateTime(record.transferTime, ' ') + "\n";
  for (const RememberedMerge& merge : record.merges) {
    text += std::string(kMergeKey) + IdentityText(merge.earlier) + " " + IdentityText(merge.later) +
            "\n";
  }
  text += std::string(kEndKey) + std::string(EndWord(record.end)) + "\n";
  return text;
}

ArchiveRecord ReadArchiveRecord(std::string_view text) {
  Lines lines(text);
  ReadVersion(lines);

  ArchiveRecord record;
  const std::string_view timeLine = lines.Next(kTransferTimeKey);
  const auto time = timeLine.starts_with(kTransferTimeKey)
                        ? DateTimeOfText(timeLine.substr(kTransferTimeKey.size()), ' ')
                        : std::nullopt;
  if (!time) {
    lines.Unreadable();
  }
  record.transferTime = *time;

  // A merge may stand here as well, but "end" is the one line that must still come, so it is named
  // as expected when the text stops.
  std::string_view line = lines.Next(kEndKey);
  // A line that is neither a merge nor an end leaves the loop and is refused by the test for the
  // end word.
  while (line.starts_with(kMergeKey)) {
    const auto merge = ReadMerge(line.substr(kMergeKey.size()));
    if (!merge) {
      lines.Unreadable();
    }
    record.merges.push_back(*merge);
    line = lines.Next(kEndKey);
  }
  const auto end =
      line.starts_with(kEndKey) ? ReadEndWord(line.substr(kEndKey.size())) : std::nullopt;
  if (!end) {
    lines.Unreadable();
  }
  record.end = *end;

  if (!lines.AtEnd()) {
    lines.Next("");
    throw ArchiveRecordError(CoreText(
        MarkedText("yaro::CoreTexts", "%1 folgt auf das Ende des Protokolls."), {lines.Where()}));
  }
  return record;
}

}  // namespace yaro
