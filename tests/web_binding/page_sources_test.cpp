// Where the page's image comes from besides the line: an image file's bytes, an archive's name,
// the transfer time the page gives, and the reception.
#include "web_binding/page_sources.h"

#include <gtest/gtest.h>

#include <vector>

#include "decoding/date_time_text.h"
#include "image/bit_reverse.h"
#include "support/sample_transfer.h"
#include "texts/errors.h"
#include "web_binding/page_reception.h"

namespace yaro {
namespace {

TEST(PageSources, TakesAnImageFileOfExactly2051Bytes) {
  const MemoryImage sample = testing::SampleImage();
  EXPECT_EQ(ImageOfFileBytes(sample, "trip.img"), sample);
}

// The sizes lie at nothing, one byte short and one byte over. A file that is too long is reported
// as "mehr als 2051", not with its real size, so 2052 does not appear in the message.
TEST(PageSources, RefusesAFileOfAnotherSizeAsConvertDoes) {
  struct Case {
    std::size_t size;
    const char* message;
  };
  for (const Case& c :
       {Case{0, "Die Datei trip.img ist kein Speicherabbild: 0 statt 2051 Bytes"},
        Case{2050, "Die Datei trip.img ist kein Speicherabbild: 2050 statt 2051 Bytes"},
        Case{2052,
             "Die Datei trip.img ist kein Speicherabbild: mehr als 2051 statt "
             "2051 Bytes"}}) {
    SCOPED_TRACE(c.size);
    const std::vector<std::uint8_t> bytes(c.size, 0x55);
    try {
      ImageOfFileBytes(bytes, "trip.img");
      // Reached only when nothing was thrown. An exception of another type than YaroError is not
      // caught here and fails the test as well.
      FAIL() << "taken";
    } catch (const YaroError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(PageSources, ReadsTheTransferTimeOfAnArchivedDownloadsName) {
  const LocalDateTime expected = *DateTimeOfText("2026-12-22 10:15:00", ' ');
  // The second name carries a counter, _2, which must be accepted and must not change the time.
  for (const char* name : {"2026-12-22_10-15-00.bin", "2026-12-22_10-15-00_2.bin"}) {
    SCOPED_TRACE(name);
    const auto time = TransferTimeOfName(name);
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(TextOfDateTime(*time, ' '), TextOfDateTime(expected, ' '));
    // The text form has no weekday in it, so the weekday needs a comparison of its own.
    EXPECT_EQ(time->dayOfWeek, expected.dayOfWeek);
  }
  // Refused are another ending, no ending, a name without a time, a day that does not exist (30
  // February) and an ending with nothing before it.
  for (const char* name : {"2026-12-22_10-15-00.txt", "2026-12-22_10-15-00", "trip.bin",
                           "2026-02-30_10-15-00.bin", ".bin"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(TransferTimeOfName(name).has_value());
  }
}

TEST(PageSources, TakesOnlyATransferTimeThatNamesARealMoment) {
  const auto time = TransferTimeOf(2026, 12, 22, 10, 15, 0);
  ASSERT_TRUE(time.has_value());
  EXPECT_EQ(TextOfDateTime(*time, ' '), "2026-12-22 10:15:00");
  EXPECT_EQ(time->dayOfWeek, DateTimeOfText("2026-12-22 10:15:00", ' ')->dayOfWeek);
  EXPECT_FALSE(TransferTimeOf(2026, 2, 30, 10, 15, 0).has_value());
  // Hour 24 is no hour of the day, and the years below fall outside the range on either side: -1
  // and the five-digit 12026.
  EXPECT_FALSE(TransferTimeOf(2026, 12, 22, 24, 0, 0).has_value());
  EXPECT_FALSE(TransferTimeOf(-1, 12, 22, 10, 0, 0).has_value());
  EXPECT_FALSE(TransferTimeOf(12026, 12, 22, 10, 0, 0).has_value());
}

// The receiver writes into the reception's own image, chunk by chunk as the port gives them.
TEST(PageReception, StoresTheLinesBytesIntoItsImage) {
  const MemoryImage sample = testing::SampleImage();
  std::vector<std::uint8_t> line = {0x00, 0x13};
  for (const std::uint8_t byte : sample) {
    // The line carries every image byte with its bits reversed. The reception has to turn them
    // back, or its image would not equal the sample.
    line.push_back(BitReverseTable[byte]);
  }
  PageReception reception;
  std::size_t at = 0;
  // The chunk sizes run 1, 4, 13, 40, 24, 73 and so on. The remainder is at most 96 and 1 is
  // added, so a size stays between 1 and 97 and the loop always moves on.
  for (std::size_t chunk = 1; at < line.size(); chunk = chunk * 3 % 97 + 1) {
    // The last chunk is cut to what is left, otherwise subspan would reach past the end of the
    // line's bytes.
    const std::size_t size = std::min(chunk, line.size() - at);
    reception.Receiver().Feed(std::span(line).subspan(at, size));
    at += size;
  }
  EXPECT_TRUE(reception.Receiver().Complete());
  EXPECT_EQ(reception.Image(), sample);
}

}  // namespace
}  // namespace yaro
