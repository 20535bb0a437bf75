/*
 * Checks how memory dumps are read back out of UDDF text. Each entry holds the computer link, the
 * date and the packed image as text, in document order; MemoryDumpBytes unpacks the image in a
 * separate step. Most tests parse documents held in memory and pass a.uddf as the name that an
 * error message has to carry. The last two go through real files and test the size limit from both
 * sides.
 */
#include "file_output/uddf_memory_dumps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "export/uddf_input.h"
#include "export/uddf_values.h"
#include "file_output/memory_dump.h"
#include "file_output/uddf_document.h"
#include "files/file_errors.h"
#include "image/image_layout.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

LocalDateTime ChristmasAt(std::uint16_t day) {
  LocalDateTime time;
  time.year = 2026;
  time.month = 12;
  time.day = day;
  time.hour = 16;
  time.minute = 1;
  time.second = 31;
  return time;
}

UddfMemoryDump Dump(std::uint16_t day, std::uint8_t fill) {
  UddfMemoryDump dump;
  dump.transferTime = ChristmasAt(day);
  // Every byte of the image has the same value, and each dump in the order test has its own, so
  // swapped or mixed images would show.
  dump.image.fill(fill);
  return dump;
}

// As a file of the whole logbook carries them: one dump for each download, no dives needed.
UddfInput InputWithDumps(const std::vector<UddfMemoryDump>& dumps) {
  UddfInput input;
  input.modelName = "Aladin Air X Nitrox";
  input.serialNumber = {0x03, 0x47, 0x21};
  input.transferTime = ChristmasAt(26);
  input.programVersion = "1.0";
  input.memoryDumps = dumps;
  return input;
}

TEST(UddfDumpEntries, GiveEveryDumpOfTheDocumentInItsOrderAsWritten) {
  const std::vector<UddfMemoryDump> dumps = {Dump(24, 0x11), Dump(25, 0x22), Dump(26, 0x33)};
  const std::vector<UddfDumpEntry> entries =
      UddfDumpEntries(UddfDocument(InputWithDumps(dumps)), "a.uddf");
  ASSERT_EQ(entries.size(), dumps.size());
  for (std::size_t i = 0; i < dumps.size(); ++i) {
    EXPECT_EQ(entries[i].computerLink, "dc-034721") << i;
    EXPECT_EQ(entries[i].dateTime, DateTimeText(dumps[i].transferTime)) << i;
    // The dcdump text is still packed in the entry, so the comparison with the input needs this
    // step.
    const std::vector<std::uint8_t> bytes = MemoryDumpBytes(entries[i].dcdump, kImageSize);
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(dumps[i].image.begin(), dumps[i].image.end())) << i;
  }
}

struct DocumentCase {
  const char* name;
  std::string document;
  // The number of entries expected. The cases of UnreadableUddfTest leave it at 0, since an error
  // comes in place of a count.
  std::size_t dumps;
};

class UddfDumpEntriesOfTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(UddfDumpEntriesOfTest, CountsTheDumpsOfDivecomputercontrolOnly) {
  const std::vector<UddfDumpEntry> entries =
      UddfDumpEntries(QByteArray::fromStdString(GetParam().document), "a.uddf");
  EXPECT_EQ(entries.size(), GetParam().dumps);
}

// The root element stays open, and each case adds its content and the closing tag, or leaves the
// tag out on purpose.
constexpr auto kHead = "<?xml version=\"1.0\"?><uddf xmlns=\"http://www.streit.cc/uddf/3.2/\">";

// A dump counts by its place directly in divecomputercontrol, whatever stands beside it. An empty
// divecomputerdump counts too, which makes two in the last case.
INSTANTIATE_TEST_SUITE_P(
    Cases, UddfDumpEntriesOfTest,
    ::testing::Values(DocumentCase{"NoControl", std::string(kHead) + "<generator/></uddf>", 0},
                      DocumentCase{"AnEmptyControl",
                                   std::string(kHead) + "<divecomputercontrol/></uddf>", 0},
                      DocumentCase{"ADumpElsewhereIsNoneOfOurs",
                                   std::string(kHead) + "<x><divecomputerdump><dcdump>QQ==</dcdump>"
                                                        "</divecomputerdump></x></uddf>",
                                   0},
                      DocumentCase{"TwoDumpsWithOtherElementsAround",
                                   std::string(kHead) +
                                       "<divecomputercontrol><other/>"
                                       "<divecomputerdump><dcdump>QQ==</dcdump></divecomputerdump>"
                                       "<divecomputerdump/></divecomputercontrol></uddf>",
                                   2}),
    [](const auto& info) { return std::string(info.param.name); });

class UnreadableUddfTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(UnreadableUddfTest, IsAFileAccessErrorThatNamesTheFile) {
  try {
    UddfDumpEntries(QByteArray::fromStdString(GetParam().document), "a.uddf");
    FAIL() << "no error";
  } catch (const FileAccessError& error) {
    // rfind with start position 0 finds the text only at the very beginning, so this tests a
    // prefix. The cause that follows it is left open.
    EXPECT_EQ(std::string(error.what()).rfind("Die Datei a.uddf ist keine lesbare UDDF-Datei: ", 0),
              0u)
        << error.what();
  }
}

// In CutAfterADump a complete dump stands before the cut, yet the whole file is refused and no
// partial list comes back. Binary is given its length of 6 because it contains a zero byte, which
// would otherwise end the string early.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableUddfTest,
    ::testing::Values(DocumentCase{"Empty", "", 0},
                      DocumentCase{"AnotherRoot", "<?xml version=\"1.0\"?><logbook/>", 0},
                      DocumentCase{
                          "CutAfterADump",
                          std::string(kHead) +
                              "<divecomputercontrol><divecomputerdump><dcdump>QQ==</dcdump>"
                              "</divecomputerdump><divecomputerd",
                          0},
                      DocumentCase{"Binary", std::string("\x42\x5a\x68\x39\x00\xff", 6), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadUddfDumpEntries, ReadsNoFileBeyondItsLimit) {
  testing::TempFolder folder;
  const std::string path = folder.File("huge.uddf");
  { std::ofstream(path) << kHead; }
  // Extends the file to one byte over the limit without writing the content out.
  std::filesystem::resize_file(path, kMostUddfFileBytes + 1);
  EXPECT_THROW(ReadUddfDumpEntries(path), FileAccessError);
}

TEST(ReadUddfDumpEntries, ReadsAFileAtItsLimit) {
  testing::TempFolder folder;
  const std::string path = folder.File("large.uddf");
  // A real document filled up with spaces to exactly the limit. XML allows white space after the
  // root element, so it stays readable and its one dump is found.
  const std::string document = UddfDocument(InputWithDumps({Dump(25, 0x22)})).toStdString();
  // The document has to be shorter than the limit, since the unsigned difference would otherwise
  // wrap round to a huge length.
  const std::string padding(kMostUddfFileBytes - document.size(), ' ');
  // The temporary stream is closed at the end of the statement, so the size checked next is that
  // of the complete file.
  std::ofstream(path) << document << padding;
  ASSERT_EQ(std::filesystem::file_size(path), kMostUddfFileBytes);
  EXPECT_EQ(ReadUddfDumpEntries(path).size(), 1u);
}

}  // namespace
}  // namespace yaro
