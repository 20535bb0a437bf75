// The record beside an archived image: its text line by line, read back, and every way a text
// that it did not write is refused with the line named.
#include "archive/archive_record.h"

#include <gtest/gtest.h>

#include "archive/archive_error.h"

namespace yaro {
namespace {

// A merge line names a dive by its three serial bytes in hexadecimal, a colon and its stamp in
// decimal, so this one reads 034721:20864512. The three dives share the serial number and differ
// only in their stamps, which rise from the first to the third, so a text that mixed two of them
// up would not match.
constexpr DiveIdentity kFirst{{0x03, 0x47, 0x21}, 20864512};
constexpr DiveIdentity kSecond{{0x03, 0x47, 0x21}, 20866080};
constexpr DiveIdentity kThird{{0x03, 0x47, 0x21}, 21000000};

LocalDateTime Christmas() {
  LocalDateTime time;
  time.year = 2026;
  time.month = 12;
  time.day = 25;
  // The record's text holds no weekday, so the reader has to work it out from the date. Sunday
  // counts as 0, which makes Friday 5; a change of the date above needs this number changed with
  // it.
  time.dayOfWeek = 5;  // a Friday
  time.hour = 16;
  time.minute = 1;
  time.second = 31;
  return time;
}

// The name becomes the end of the test's name, so it has to be unique within the suite and made of
// letters, digits and underscores. The text is the whole record, compared byte by byte with what
// the writer returns, including the last line feed.
struct RecordCase {
  const char* name;
  std::vector<RememberedMerge> merges;
  ListEnd end;
  const char* text;
};

class RecordTextTest : public ::testing::TestWithParam<RecordCase> {};

// Checks both directions with one text: the writer's output is compared with the literal, and then
// that same output, not the literal, is given to the reader. The checks do not stop the test, so
// the reading still runs when the text differs.
TEST_P(RecordTextTest, IsWrittenLineByLineAndReadBack) {
  const RecordCase& c = GetParam();
  LocalDateTime time = Christmas();
  // The written time stops at whole seconds and is cut, not rounded: 31.740 seconds become 31,
  // where rounding would give 32. The value is not zero here so that the zero expected after
  // reading shows that the fraction was really dropped.
  time.milliseconds = 740;
  const std::string text = ArchiveRecordText({time, c.merges, c.end});
  EXPECT_EQ(text, c.text);

  const ArchiveRecord read = ReadArchiveRecord(text);
  const LocalDateTime expected = Christmas();  // to the second
  EXPECT_EQ(read.transferTime.year, expected.year);
  EXPECT_EQ(read.transferTime.month, expected.month);
  EXPECT_EQ(read.transferTime.day, expected.day);
  EXPECT_EQ(read.transferTime.dayOfWeek, expected.dayOfWeek);
  EXPECT_EQ(read.transferTime.hour, expected.hour);
  EXPECT_EQ(read.transferTime.minute, expected.minute);
  EXPECT_EQ(read.transferTime.second, expected.second);
  EXPECT_EQ(read.transferTime.milliseconds, 0);
  // Compares the vectors element by element, so merges that came back in another order would fail
  // too.
  EXPECT_EQ(read.merges, c.merges);
  EXPECT_EQ(read.end, c.end);
}

// The first four cases differ only in their end and show that a record without merges goes
// straight from the transfer time to the end line. With merges, each has its own line between
// those two, the earlier dive before the later one, in the order of the vector and not sorted by
// stamp.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordTextTest,
    ::testing::Values(
        RecordCase{"OpenWithoutMerges",
                   {},
                   ListEnd::Open,
                   "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\nend open\n"},
        RecordCase{"Accepted",
                   {},
                   ListEnd::Accepted,
                   "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\nend accepted\n"},
        RecordCase{"Cancelled",
                   {},
                   ListEnd::Cancelled,
                   "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\nend cancelled\n"},
        RecordCase{"NotWritten",
                   {},
                   ListEnd::NotWritten,
                   "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\nend not-written\n"},
        RecordCase{"OneMerge",
                   {{kFirst, kSecond}},
                   ListEnd::Accepted,
                   "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\n"
                   "merge 034721:20864512 034721:20866080\nend accepted\n"},
        // The order is the diver's: the third dive into the second first, then into the first.
        RecordCase{"TwoMergesInTheDiversOrder",
                   {{kSecond, kThird}, {kFirst, kSecond}},
                   ListEnd::Accepted,
                   "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\n"
                   "merge 034721:20866080 034721:21000000\n"
                   "merge 034721:20864512 034721:20866080\nend accepted\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The message is compared whole, so a change to the reader's wording has to be repeated in these
// cases.
struct UnreadableCase {
  const char* name;
  const char* text;
  const char* message;
};

class UnreadableRecordTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableRecordTest, IsRefusedNamingTheLine) {
  const UnreadableCase& c = GetParam();
  try {
    ReadArchiveRecord(c.text);
    // Reached only when the reader accepts the text. Without it such a case would pass unnoticed,
    // because the only other check is in the handler.
    ADD_FAILURE() << "read " << c.text;
  } catch (const ArchiveRecordError& error) {
    EXPECT_EQ(std::string(error.what()), c.message);
  }
}

// Two valid lines and nothing after them, so the first line the reader misses is the third.
constexpr const char* kHead = "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableRecordTest,
    ::testing::Values(
        UnreadableCase{"Empty", "",
                       "Zeile 1 des Übertragungsprotokolls fehlt; erwartet wird "
                       "„yaro-archive-record …“."},
        UnreadableCase{"NotARecord", "Hello\n",
                       "Zeile 1 des Übertragungsprotokolls ist nicht lesbar: „Hello“."},
        UnreadableCase{"ALaterVersion",
                       "yaro-archive-record 2\ntransfer-time 2026-12-25 16:01:31\n",
                       "Zeile 1 des Übertragungsprotokolls nennt die Version 2; diese Version von "
                       "YARO liest nur die Version 1."},
        UnreadableCase{"VersionWithABlank", "yaro-archive-record  1\n",
                       "Zeile 1 des Übertragungsprotokolls ist nicht lesbar: "
                       "„yaro-archive-record  1“."},
        UnreadableCase{"WindowsLineEnds",
                       "yaro-archive-record 1\r\ntransfer-time 2026-12-25 16:01:31\r\n",
                       "Zeile 1 des Übertragungsprotokolls ist nicht lesbar: "
                       "„yaro-archive-record 1\\x0D“."},
        UnreadableCase{
            "NoTransferTime", "yaro-archive-record 1\n",
            "Zeile 2 des Übertragungsprotokolls fehlt; erwartet wird „transfer-time …“."},
        UnreadableCase{"February30", "yaro-archive-record 1\ntransfer-time 2026-02-30 16:01:31\n",
                       "Zeile 2 des Übertragungsprotokolls ist nicht lesbar: "
                       "„transfer-time 2026-02-30 16:01:31“."},
        UnreadableCase{"Second60", "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:60\n",
                       "Zeile 2 des Übertragungsprotokolls ist nicht lesbar: "
                       "„transfer-time 2026-12-25 16:01:60“."},
        UnreadableCase{"TimeWithMilliseconds",
                       "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31.740\n",
                       "Zeile 2 des Übertragungsprotokolls ist nicht lesbar: "
                       "„transfer-time 2026-12-25 16:01:31.740“."},
        UnreadableCase{"NoEnd", kHead,
                       "Zeile 3 des Übertragungsprotokolls fehlt; erwartet wird „end …“."},
        UnreadableCase{"NoEndBehindAMerge",
                       "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\n"
                       "merge 034721:1 034721:2\n",
                       "Zeile 4 des Übertragungsprotokolls fehlt; erwartet wird „end …“."},
        UnreadableCase{"AnUnknownEnd",
                       "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\nend written\n",
                       "Zeile 3 des Übertragungsprotokolls ist nicht lesbar: „end written“."},
        UnreadableCase{"TheLastLineWithoutItsLineFeed",
                       "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\nend accepted",
                       "Zeile 3 des Übertragungsprotokolls endet ohne Zeilenumbruch."},
        UnreadableCase{"AMergeOfOneDive",
                       "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\n"
                       "merge 034721:1\nend accepted\n",
                       "Zeile 3 des Übertragungsprotokolls ist nicht lesbar: „merge 034721:1“."},
        UnreadableCase{"AMergeAfterTheEnd",
                       "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\nend accepted\n"
                       "merge 034721:1 034721:2\n",
                       "Zeile 4 des Übertragungsprotokolls folgt auf das Ende des Protokolls."},
        UnreadableCase{"AnEmptyLineAfterTheEnd",
                       "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\nend accepted\n\n",
                       "Zeile 4 des Übertragungsprotokolls folgt auf das Ende des Protokolls."},
        UnreadableCase{"ALongGarbageLineIsCut",
                       "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\n"
                       "0123456789012345678901234567890123456789012345678901234567890123456789\n",
                       "Zeile 3 des Übertragungsprotokolls ist nicht lesbar: "
                       "„012345678901234567890123456789012345678901234567890123456789…“."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
