/*
 * Checks how memory dumps are read back out of UDDF. UddfDumpEntries takes a document in memory
 * and gives entries that carry their dcdump text; UddfDumpFile opens a path, lists the entries,
 * and hands out the text of one dump through WithItsDump. The documents come from UddfDocument or
 * are put together by hand around kHead. An entry's text then becomes bytes through
 * MemoryDumpBytes or an image through ImageOfDump. A document that is refused ends in a
 * FileAccessError with a German reason, a dump of the wrong size in a MemoryDumpError.
 */
#include "file_output/uddf_memory_dumps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "export/uddf_input.h"
#include "export/uddf_values.h"
#include "file_output/uddf_document.h"
#include "files/file_errors.h"
#include "image/image_layout.h"
#include "memory_dump/memory_dump.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

// Times differ in the day alone, so a dump is told from its neighbours by its date. The day is not
// checked here.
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
  // One value throughout the image, so a single comparison shows which dump a test got back.
  dump.image.fill(fill);
  return dump;
}

// As a file of the whole logbook carries them: one dump for each download, no dives needed.
UddfInput InputWithDumps(const std::vector<UddfMemoryDump>& dumps) {
  UddfInput input;
  input.modelName = "Aladin Air X Nitrox";
  // The link of the computer is made of these bytes as two hex digits each: 03, 47, 21 give
  // "dc-034721", with the leading zero kept.
  input.serialNumber = {0x03, 0x47, 0x21};
  // The document's own time stays at day 26 whatever the dumps say. An entry dated day 24 or 25
  // can therefore only have its date from its dump.
  input.transferTime = ChristmasAt(26);
  input.programVersion = "1.0";
  input.memoryDumps = dumps;
  return input;
}

TEST(UddfDumpEntries, GiveEveryDumpOfTheDocumentInItsOrderAsWritten) {
  const std::vector<UddfMemoryDump> dumps = {Dump(24, 0x11), Dump(25, 0x22), Dump(26, 0x33)};
  // The text "a.uddf" is just the name for error messages. No such file exists in the tests that
  // call UddfDumpEntries.
  const std::vector<UddfDumpEntry> entries =
      UddfDumpEntries(UddfDocument(InputWithDumps(dumps)), "a.uddf");
  // Has to stop the test on a mismatch, since the loop below indexes entries by the number of
  // dumps.
  ASSERT_EQ(entries.size(), dumps.size());
  for (std::size_t i = 0; i < dumps.size(); ++i) {
    EXPECT_EQ(entries[i].computerLink, "dc-034721") << i;
    EXPECT_EQ(entries[i].dateTime, DateTimeText(dumps[i].transferTime)) << i;
    // The second argument is the most bytes the text may unpack to. A full image of kImageSize
    // bytes just fits.
    const std::vector<std::uint8_t> bytes = MemoryDumpBytes(entries[i].dcdump, kImageSize);
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(dumps[i].image.begin(), dumps[i].image.end())) << i;
  }
}

// One document and the number of dumps expected in it. The name becomes part of the test's name,
// for which GoogleTest wants letters and digits without spaces, and no name twice in a suite.
struct DocumentCase {
  const char* name;
  std::string document;
  std::size_t dumps;
};

class UddfDumpEntriesOfTest : public ::testing::TestWithParam<DocumentCase> {};

// A dump counts if it stands in a divecomputercontrol of the UDDF namespace, even when it has no
// dcdump: the last case has one dump with text and one empty element, and gives 2.
TEST_P(UddfDumpEntriesOfTest, CountsTheDumpsOfDivecomputercontrolOnly) {
  const std::vector<UddfDumpEntry> entries =
      UddfDumpEntries(QByteArray::fromStdString(GetParam().document), "a.uddf");
  EXPECT_EQ(entries.size(), GetParam().dumps);
}

// Opens the root and leaves it open, so each document built on it must bring its own closing tag.
// It is a plain character pointer, which is why it is wrapped in std::string before anything is
// added with +.
constexpr auto kHead = "<?xml version=\"1.0\"?><uddf xmlns=\"http://www.streit.cc/uddf/3.2/\">";

INSTANTIATE_TEST_SUITE_P(
    Cases, UddfDumpEntriesOfTest,
    ::testing::Values(
        DocumentCase{"NoControl", std::string(kHead) + "<generator/></uddf>", 0},
        DocumentCase{"AnEmptyControl", std::string(kHead) + "<divecomputercontrol/></uddf>", 0},
        DocumentCase{"ADumpElsewhereIsNoneOfOurs",
                     std::string(kHead) + "<x><divecomputerdump><dcdump>QQ==</dcdump>"
                                          "</divecomputerdump></x></uddf>",
                     0},
        DocumentCase{"ADumpOfAnotherNamespaceIsNoneOfOurs",
                     std::string(kHead) + "<e:divecomputercontrol xmlns:e=\"urn:evil\">"
                                          "<e:divecomputerdump/></e:divecomputercontrol>"
                                          "<divecomputercontrol xmlns=\"urn:evil\">"
                                          "<divecomputerdump/></divecomputercontrol></uddf>",
                     0},
        // The same elements by the rules of XML namespaces, whatever the prefix.
        DocumentCase{"APrefixBoundToUddfsNamespace",
                     "<?xml version=\"1.0\"?><u:uddf "
                     "xmlns:u=\"http://www.streit.cc/uddf/3.2/\">"
                     "<u:divecomputercontrol><u:divecomputerdump/>"
                     "</u:divecomputercontrol></u:uddf>",
                     1},
        DocumentCase{"TwoDumpsWithOtherElementsAround",
                     std::string(kHead) +
                         "<divecomputercontrol><other/>"
                         "<divecomputerdump><dcdump>QQ==</dcdump></divecomputerdump>"
                         "<divecomputerdump/></divecomputercontrol></uddf>",
                     2}),
    [](const auto& info) { return std::string(info.param.name); });

// Shares DocumentCase with the suite above but needs a class of its own, because GoogleTest runs
// all cases of a fixture through all its TEST_P bodies. The count of dumps plays no part here.
class UnreadableUddfTest : public ::testing::TestWithParam<DocumentCase> {};

// FAIL leaves the test at once when nothing is thrown. An exception of another type is not caught
// here and fails the test as well.
TEST_P(UnreadableUddfTest, IsAFileAccessErrorThatNamesTheFile) {
  try {
    UddfDumpEntries(QByteArray::fromStdString(GetParam().document), "a.uddf");
    FAIL() << "no error";
  } catch (const FileAccessError& error) {
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // message begins with the text. What follows is the reason, which differs from case to case
    // and is left open.
    EXPECT_EQ(std::string(error.what()).rfind("Die Datei a.uddf ist keine lesbare UDDF-Datei: ", 0),
              0u)
        << error.what();
  }
}

// CutAfterADump has a complete dump before the break, yet the whole document is refused instead of
// giving that one entry. Binary passes its length of 6 explicitly, since a zero byte within it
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

// A root element of the right name in another namespace is another format's, and the reason says
// so.
struct ForeignRootCase {
  const char* name;
  std::string root;
  std::string reason;
};

class ForeignRootTest : public ::testing::TestWithParam<ForeignRootCase> {};

// The root is judged before its end is reached: with the root x:uddf bound to another namespace
// the closing tag does not match either, and still the reason given is the namespace.
TEST_P(ForeignRootTest, IsRefusedWithItsReason) {
  const std::string document = "<?xml version=\"1.0\"?>" + GetParam().root +
                               "<divecomputercontrol><divecomputerdump><dcdump>QQ==</dcdump>"
                               "</divecomputerdump></divecomputercontrol></uddf>";
  try {
    UddfDumpEntries(QByteArray::fromStdString(document), "a.uddf");
    FAIL() << "taken";
  } catch (const FileAccessError& error) {
    EXPECT_EQ(error.what(), "Die Datei a.uddf ist keine lesbare UDDF-Datei: " + GetParam().reason);
  }
}

const std::string kNotInUddfsNamespace =
    "das Element uddf steht nicht im Namensraum http://www.streit.cc/uddf/3.2/";

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignRootTest,
    ::testing::Values(
        ForeignRootCase{"AnotherDefaultNamespace", "<uddf xmlns=\"urn:evil\">",
                        kNotInUddfsNamespace},
        ForeignRootCase{"NoNamespace", "<uddf>", kNotInUddfsNamespace},
        ForeignRootCase{"AnOlderUddf", "<uddf xmlns=\"http://www.streit.cc/uddf/3.1/\">",
                        kNotInUddfsNamespace},
        ForeignRootCase{"APrefixOfAnotherNamespace",
                        "<x:uddf xmlns:x=\"urn:evil\" xmlns=\"http://www.streit.cc/uddf/3.2/\">",
                        kNotInUddfsNamespace},
        ForeignRootCase{"APrefixOfNoNamespace", "<x:uddf xmlns=\"http://www.streit.cc/uddf/3.2/\">",
                        "Fehler in Zeile 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A dump whose image has another size than the computer's memory: no image of ours.
struct DumpSizeCase {
  const char* name;
  std::string dcdump;
  std::string message;
};

// Packs count equal bytes the way a dcdump holds them, so that the text itself is well formed and
// the size is the one thing wrong with it.
std::string DumpOfBytes(std::size_t count) {
  return MemoryDumpText(std::vector<std::uint8_t>(count, 0x5A));
}

// What the bzip2 program makes of an empty file: a stream without a block.
const std::string kEmptyStream =
    QByteArray("BZh9\x17\x72\x45\x38\x50\x90\0\0\0\0", 14).toBase64().toStdString();

class DumpOfTheWrongSizeTest : public ::testing::TestWithParam<DumpSizeCase> {};

TEST_P(DumpOfTheWrongSizeTest, IsRefusedWithTheSizeItHas) {
  testing::TempFolder folder;
  const std::string path = folder.File("a.uddf");
  testing::WriteText(path, std::string(kHead) +
                               "<divecomputercontrol><divecomputerdump><link ref=\"dc-1\"/>"
                               "<datetime>2026-12-25T16:01:31</datetime><dcdump>" +
                               GetParam().dcdump +
                               "</dcdump></divecomputerdump></divecomputercontrol></uddf>");
  UddfDumpFile file(path);
  // Listing the entries succeeds although the dump has the wrong size. The size matters first in
  // ImageOfDump, and so the try block starts only there.
  ASSERT_EQ(file.Entries().size(), 1u);
  const UddfDumpEntry entry = file.WithItsDump(0);
  try {
    ImageOfDump(entry);
    FAIL() << "taken";
  } catch (const MemoryDumpError& error) {
    EXPECT_EQ(error.what(), GetParam().message);
  }
}

// A dump that is too short is reported with its real size, for example 2051 - 1 = 2050. One that
// is too long is reported as larger than 2051, with the same words for 2052 and 4102 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DumpOfTheWrongSizeTest,
    ::testing::Values(DumpSizeCase{"Empty", kEmptyStream,
                                   "Das Speicherabbild der UDDF-Datei hat 0 statt 2051 Bytes."},
                      DumpSizeCase{"OneByte", DumpOfBytes(1),
                                   "Das Speicherabbild der UDDF-Datei hat 1 statt 2051 Bytes."},
                      DumpSizeCase{"OneByteShort", DumpOfBytes(kImageSize - 1),
                                   "Das Speicherabbild der UDDF-Datei hat 2050 statt 2051 Bytes."},
                      DumpSizeCase{"OneByteMore", DumpOfBytes(kImageSize + 1),
                                   "Das Speicherabbild der UDDF-Datei ist größer als 2051 Bytes."},
                      DumpSizeCase{"TwiceTheImage", DumpOfBytes(2 * kImageSize),
                                   "Das Speicherabbild der UDDF-Datei ist größer als 2051 Bytes."}),
    [](const auto& info) { return std::string(info.param.name); });

// Larger than the 64 MiB that the whole file was once read into memory for.
TEST(UddfDumpFile, ReadsAFileOfAnySizeAndTheDumpChosen) {
  testing::TempFolder folder;
  const std::string path = folder.File("large.uddf");
  {
    // The inner block closes the stream, so that everything is on disk before the size is checked
    // and the file is read.
    std::ofstream file(path);
    file << kHead << "<profiledata>";
    const std::string dives(1024 * 1024, ' ');
    // Each round writes 1000 dives of 6 + 1000 + 7 + 1 = 1014 bytes. Seventy rounds make
    // 70,980,000 bytes, more than the 67,108,864 of 64 MiB.
    for (int i = 0; i < 70; ++i) {
      file << "<repetitiongroup>" << dives.substr(0, 100) << "<dive/></repetitiongroup>\n";
      for (int j = 0; j < 1000; ++j) {
        file << "<dive>" << dives.substr(0, 1000) << "</dive>\n";
      }
    }
    file << "</profiledata><divecomputercontrol>"
         << "<divecomputerdump><link ref=\"dc-1\"/><datetime>2026-12-25T16:01:31</datetime>"
         << "<dcdump>QQ==</dcdump></divecomputerdump>"
         << "<divecomputerdump><link ref=\"dc-2\"/><dcdump>\n  Qg==\n</dcdump></divecomputerdump>"
         << "</divecomputercontrol></uddf>";
  }
  // Guards the test itself: with less filler it would pass without showing anything about large
  // files.
  ASSERT_GT(std::filesystem::file_size(path), 64u * 1024 * 1024);
  UddfDumpFile file(path);
  ASSERT_EQ(file.Entries().size(), 2u);
  EXPECT_EQ(file.Entries()[0].computerLink, "dc-1");
  EXPECT_EQ(file.Entries()[0].dateTime, "2026-12-25T16:01:31");
  EXPECT_EQ(file.Entries()[0].dcdump, "") << "no dump is kept but the one chosen";
  const UddfDumpEntry second = file.WithItsDump(1);
  EXPECT_EQ(second.computerLink, "dc-2");
  // The text comes back as it stands in the file, line breaks and blanks included.
  EXPECT_EQ(second.dcdump, "\n  Qg==\n");
  // Asks for the earlier dump after the later one, so fetching must not depend on going forwards
  // through the file.
  EXPECT_EQ(file.WithItsDump(0).dcdump, "QQ==");
}

TEST(UddfDumpFile, ReadsTheFileItOpenedWhateverIsPutAtThePathLater) {
  testing::TempFolder folder;
  const std::string path = folder.File("a.uddf");
  const std::vector<UddfMemoryDump> dumps = {Dump(25, 0x22), Dump(26, 0x33)};
  testing::WriteText(path, UddfDocument(InputWithDumps(dumps)).toStdString());
  UddfDumpFile file(path);
  // Removing the path first makes the next write create a new file. Written over in place, it
  // would be the same file that is already open, and the test would show nothing.
  std::filesystem::remove(path);
  testing::WriteText(path, UddfDocument(InputWithDumps({Dump(1, 0x44)})).toStdString());
  // The new file has a single dump filled with 0x44, so reading it by mistake would find no dump
  // at index 1.
  const std::vector<std::uint8_t> bytes = MemoryDumpBytes(file.WithItsDump(1).dcdump, kImageSize);
  EXPECT_EQ(bytes, std::vector<std::uint8_t>(kImageSize, 0x33));
}

// Known beforehand, as yaro-cli knows it from --dump-index: kept from the one reading.
TEST(UddfDumpFile, KeepsTheTextOfTheDumpNamedBeforehandFromItsOneReading) {
  testing::TempFolder folder;
  const std::string path = folder.File("a.uddf");
  const std::vector<UddfMemoryDump> dumps = {Dump(25, 0x22), Dump(26, 0x33)};
  testing::WriteText(path, UddfDocument(InputWithDumps(dumps)).toStdString());
  // The second argument is the index of the dump whose text is to be kept while the entries are
  // listed.
  UddfDumpFile file(path, 1);
  EXPECT_EQ(file.Entries()[0].dcdump, "");
  std::filesystem::resize_file(path, 0);  // the same file, so a second reading would find nothing
  const std::vector<std::uint8_t> bytes = MemoryDumpBytes(file.WithItsDump(1).dcdump, kImageSize);
  EXPECT_EQ(bytes, std::vector<std::uint8_t>(kImageSize, 0x33));
  // Dump 0 was not named beforehand, so its text needs a second reading, which meets the emptied
  // file.
  EXPECT_THROW(file.WithItsDump(0), FileAccessError);
}

TEST(UddfDumpFile, IsRefusedAsReadRegularFileRefusesIt) {
  testing::TempFolder folder;
  EXPECT_THROW(UddfDumpFile(folder.File("missing.uddf")), FileAccessError);
  // The folder itself exists but is no regular file.
  EXPECT_THROW(UddfDumpFile(folder.path().string()), FileAccessError);
}

// A file beyond one of the bounds, and the reason it is refused for.
struct HostileCase {
  const char* name;
  std::string document;
  std::string reason;
};

class HostileUddfTest : public ::testing::TestWithParam<HostileCase> {};

// Both steps stand in the try block, as a bound may be met while listing the entries or while
// fetching the dump. The path belongs to the message, so the expected text is put together at run
// time.
TEST_P(HostileUddfTest, IsRefusedBeforeItFillsTheMemory) {
  testing::TempFolder folder;
  const std::string path = folder.File("a.uddf");
  testing::WriteText(path, GetParam().document);
  const std::string expected =
      "Die Datei " + path + " ist keine lesbare UDDF-Datei: " + GetParam().reason;
  try {
    UddfDumpFile file(path);
    file.WithItsDump(0);
    FAIL() << "no error";
  } catch (const FileAccessError& error) {
    EXPECT_EQ(error.what(), expected);
  }
}

std::string Repeated(const std::string& text, std::size_t times) {
  std::string repeated;
  for (std::size_t i = 0; i < times; ++i) {
    repeated += text;
  }
  return repeated;
}

const std::string kControl = std::string(kHead) + "<divecomputercontrol>";
const std::string kEnd = "</divecomputercontrol></uddf>";
const std::string kLong(2 * kMostUddfValueBytes, 'Q');
// One byte beyond the bound is enough here: 257 where 256 are allowed. This smaller bound holds
// for the link and the datetime.
const std::string kLongShown(kMostUddfShownBytes + 1, '2');

const std::string kValueTooLong = "ein Wert länger als 1048576 Bytes";
const std::string kShownTooLong = "ein Wert länger als 256 Bytes";

// The bound on a value covers comments and attributes too, not just dumps. In
// ADcdumpOfManySmallTexts each text has 1000 bytes, far below it, but 1100 of them add up to
// 1,100,000, above 1,048,576; the sum within the dcdump is what counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileUddfTest,
    ::testing::Values(
        HostileCase{
            "AHugeDcdump",
            kControl + "<divecomputerdump><dcdump>" + kLong + "</dcdump></divecomputerdump>" + kEnd,
            kValueTooLong},
        HostileCase{"AHugeComment", kControl + "<!--" + kLong + "-->" + kEnd, kValueTooLong},
        HostileCase{"AHugeAttribute", kControl + "<x a=\"" + kLong + "\"/>" + kEnd, kValueTooLong},
        HostileCase{"ADcdumpOfManySmallTexts",
                    kControl + "<divecomputerdump><dcdump>" +
                        Repeated("<b>" + std::string(1000, 'Q') + "</b>", 1100) +
                        "</dcdump></divecomputerdump>" + kEnd,
                    kValueTooLong},
        HostileCase{"ALongDatetime",
                    kControl + "<divecomputerdump><datetime>" + kLongShown +
                        "</datetime></divecomputerdump>" + kEnd,
                    kShownTooLong},
        HostileCase{"ALongLink",
                    kControl + "<divecomputerdump><link ref=\"" + kLongShown +
                        "\"/></divecomputerdump>" + kEnd,
                    kShownTooLong},
        HostileCase{"TooManyDumps",
                    kControl + Repeated("<divecomputerdump/>", kMostUddfDumps + 1) + kEnd,
                    "mehr als 100000 Speicherabbilder"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
