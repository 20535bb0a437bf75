/*
 * Checks that a memory image survives the way into its text form, a bzip2 stream written as
 * Base64, and back, and that damaged texts are refused with their cause. MemoryDumpText packs, and
 * MemoryDumpBytes unpacks up to a given number of bytes. Damage to the stream is done on the raw
 * bytes, which are then encoded again, so that the Base64 stays valid and the fault is met in the
 * layer meant.
 */
#include "memory_dump/memory_dump.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <fstream>
#include <string>
#include <vector>

#include "image/memory_image.h"
#include "sample_image.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A span has no comparison of its own, so the image is copied into a vector that EXPECT_EQ can
// compare.
Bytes SampleBytes() {
  const std::span<const std::uint8_t> image = sample::BundledSampleImage();
  return {image.begin(), image.end()};
}

std::string Base64Of(const std::string& raw) {
  return QByteArray::fromStdString(raw).toBase64().toStdString();
}

// What the bzip2 program makes of the text's bytes: the check that the stream is bzip2's own and
// not merely readable by our code.
Bytes DecompressedByTheBzip2Program(const std::string& text) {
  testing::TempFolder folder;
  const std::string packed = folder.File("image.bz2");
  const QByteArray raw = QByteArray::fromBase64(QByteArray::fromStdString(text));
  // The stream is a temporary object: it is closed at the end of this statement, so the file is
  // complete before the program below opens it.
  std::ofstream(packed, std::ios::binary).write(raw.constData(), raw.size());
  const testing::ProcessResult unpacked =
      testing::RunProcess(YARO_BZIP2_PATH, {"-d", "-c", packed});
  EXPECT_EQ(unpacked.exitCode, 0) << unpacked.err;
  return {unpacked.out.begin(), unpacked.out.end()};
}

TEST(MemoryDump, TheImageComesBackByteForByte) {
  const Bytes image = SampleBytes();
  const std::string text = MemoryDumpText(image);
  EXPECT_EQ(MemoryDumpBytes(text, kImageSize), image);
  EXPECT_EQ(DecompressedByTheBzip2Program(text), image);
  // Base64 turns three bytes into four characters, so the bzip2 stream must stay below about three
  // quarters of the image's size.
  EXPECT_LT(text.size(), image.size()) << "the image compresses";
}

TEST(MemoryDump, WhiteSpaceInTheTextIsAllowedAsInXml) {
  const Bytes image = SampleBytes();
  std::string text = MemoryDumpText(image);
  // Each line break inserted moves the rest by one place, hence the step of 77: breaks at 76 and
  // 153 leave 76 characters between them.
  for (std::size_t at = 76; at < text.size(); at += 77) {
    text.insert(at, "\n");
  }
  EXPECT_EQ(MemoryDumpBytes("\n  " + text + "\n", kImageSize), image);
}

// Base64 without its padding is taken, as the Base64 of XML often comes.
TEST(MemoryDump, ATextWithoutItsPaddingIsTaken) {
  const Bytes image = SampleBytes();
  std::string text = MemoryDumpText(image);
  // Two padding characters mean one byte in the last group. The check must come before the resize,
  // which would otherwise cut off characters that carry data.
  ASSERT_TRUE(text.ends_with("==")) << "the sample's stream is no multiple of three bytes";
  text.resize(text.size() - 2);
  EXPECT_EQ(MemoryDumpBytes(text, kImageSize), image);
}

struct DamagedDump {
  const char* name;
  std::string text;
  const char* messagePart;
};

class DamagedDumpTest : public ::testing::TestWithParam<DamagedDump> {};

TEST_P(DamagedDumpTest, IsRefusedWithItsCause) {
  try {
    MemoryDumpBytes(GetParam().text, kImageSize);
    FAIL() << "taken";
  } catch (const MemoryDumpError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().messagePart), std::string::npos)
        << error.what();
  }
}

std::string Truncated() {
  const QByteArray raw =
      QByteArray::fromBase64(QByteArray::fromStdString(MemoryDumpText(SampleBytes())));
  return raw.left(raw.size() / 2).toBase64().toStdString();
}

// The sample's stream with other bytes behind it: another whole stream, or junk.
std::string Followed(const std::string& behind) {
  const QByteArray raw =
      QByteArray::fromBase64(QByteArray::fromStdString(MemoryDumpText(SampleBytes())));
  // The raw streams are joined before encoding. Joining two texts instead could leave padding in
  // the middle, which is refused as bad Base64 before the bytes behind the stream matter.
  return (raw + QByteArray::fromStdString(behind)).toBase64().toStdString();
}

std::string SecondStream() {
  const QByteArray second =
      QByteArray::fromBase64(QByteArray::fromStdString(MemoryDumpText(Bytes(10, 0x01))));
  return second.toStdString();
}

// Padding may be missing altogether but not in part, so "TQ=" is refused. The last row is an
// intact dump of 2052 bytes, one more than the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDumpTest,
    ::testing::Values(DamagedDump{"Empty", "", "kein gültiges Base64"},
                      DamagedDump{"NoBase64", "@@@@", "kein gültiges Base64"},
                      DamagedDump{"PaddingInTheMiddle", "TQ==TQ==", "kein gültiges Base64"},
                      DamagedDump{"PaddingOfAShortText", "TQ=", "kein gültiges Base64"},
                      DamagedDump{"ALetterOfTheUrlAlphabet", "TQ_-", "kein gültiges Base64"},
                      DamagedDump{"NoBzip2", Base64Of("Aladin image"), "beschädigt"},
                      DamagedDump{"CutInHalf", Truncated(), "beschädigt"},
                      DamagedDump{"OneByteBehind", Followed("x"),
                                  "beschädigt (Daten hinter dem bzip2-Strom)"},
                      DamagedDump{"JunkBehind", Followed(std::string(300, '\0')),
                                  "beschädigt (Daten hinter dem bzip2-Strom)"},
                      DamagedDump{"ASecondStreamBehind", Followed(SecondStream()),
                                  "beschädigt (Daten hinter dem bzip2-Strom)"},
                      DamagedDump{"LargerThanAnImage", MemoryDumpText(Bytes(kImageSize + 1, 0x55)),
                                  "größer als 2051 Bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit is inclusive: 2051 bytes pass here, while 2052 are refused in the table above.
TEST(MemoryDump, AnImageOfExactlyTheMostBytesIsTaken) {
  const Bytes full(kImageSize, 0xAA);
  EXPECT_EQ(MemoryDumpBytes(MemoryDumpText(full), kImageSize), full);
}

}  // namespace
}  // namespace yaro
