// yaro-cli convert, info and profile of an archived image and of a UDDF file, run as the built
// program: the image and its transfer time come from the file itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "decoding/date_time_text.h"
#include "export/uddf_input.h"
#include "file_output/uddf_document.h"
#include "image_builder.h"
#include "logbook_entry_builder.h"
#include "memory_dump/memory_dump.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::ProcessResult;
using testing::TempFolder;

// Starts the built program as a child process and gives back its exit code and both output
// streams, so the tests judge only what a user of the command line would see.
ProcessResult Cli(const std::vector<std::string>& args) {
  return testing::RunProcess(YARO_CLI_PATH, args);
}

// Two dives, one with a profile, on a device whose clock stands at the given value: images of
// several downloads differ in their clocks, and so do their dives' dates.
MemoryImage DownloadImage(std::uint32_t clock) {
  // Both dives hang on the clock: with 200000000 they begin at 199991000 and 199959900, with
  // 200100000 at 200091000 and 200059900. No dive of one download in these tests therefore turns
  // up in another, and a logbook made from the wrong image cannot match by chance.
  tools::ImageContent content;
  content.deviceClock = clock;
  content.serialNumber = {0x03, 0x47, 0x21};
  // The newer dive comes first, the order in which the builder is given its entries.
  content.entries = {tools::MakeEntry(clock - 9000, 31, 1205, 4),
                     tools::MakeEntry(clock - 40100, 45, 2830, 150)};
  // The profile grows to 239 bytes: these 22, then seven for each of 31 rounds, as many rounds as
  // the first entry's 31.
  std::vector<std::uint8_t> profile(22, 0x10);
  for (int minute = 0; minute < 31; ++minute) {
    profile.insert(profile.end(), {0x20, 0x40, 0x21, 0x40, 0x22, 0x40, 0x00});
  }
  content.profiles = {profile};
  return tools::BuildImage(content);
}

// Binary mode keeps every byte as given, which images need. The stream is a temporary, so the file
// is flushed and closed when the statement ends, before a child process opens it. A file already
// at the path is replaced.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Returns the path it was given, so that a call can stand directly in an argument list. The text
// is built from the iterator range and not from a C string, so zero bytes in the image do not cut
// it short.
std::string WriteImage(const std::string& path, const MemoryImage& image) {
  WriteFile(path, std::string(image.begin(), image.end()));
  return path;
}

// Logbooks are binary, so the text returned is simply their bytes, and comparing two of them
// compares the files byte by byte. The braces choose the constructor from a range, since iterators
// are no characters.
std::string ReadText(const std::string& path) {
  const std::vector<std::uint8_t> bytes = testing::ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// The logbook that convert writes of the image file received at the time given.
std::string LogbookOfImage(const TempFolder& folder, const MemoryImage& image,
                           const std::string& time) {
  // Expected results go to names of their own, so a test can call this before or after the program
  // wrote its a.log in the same folder. It leaves two more files there, which is why tests that
  // compare the folder's listing do not use it.
  const std::string log = folder.File("expected.log");
  const ProcessResult result = Cli({"convert", WriteImage(folder.File("expected.img"), image),
                                    "--log", log, "--transfer-time", time});
  // An ASSERT would not compile here, because it returns without a value and this function returns
  // a string. A failure is recorded and the reading goes on.
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return ReadText(log);
}

// Only day and hour vary: TimeOf(25, 16) is 2026-12-25 16:01:31, the time the expected messages
// and the options spell out.
LocalDateTime TimeOf(std::uint16_t day, std::uint16_t hour) {
  LocalDateTime time;
  time.year = 2026;
  time.month = 12;
  time.day = day;
  time.hour = hour;
  time.minute = 1;
  time.second = 31;
  return time;
}

// A UDDF file of the whole logbook as UddfDocument writes it: a dump for each download.
std::string WriteUddfWithDumps(const TempFolder& folder, const std::vector<UddfMemoryDump>& dumps) {
  // The order of the dumps given is the order in which the program lists them and in which
  // --dump-index counts them.
  UddfInput input;
  input.modelName = "Aladin Air X Nitrox";
  input.serialNumber = {0x03, 0x47, 0x21};
  // The 27th is the time of none of the dumps, which lie on the 23rd to the 25th. A reader that
  // took the document's time for a dump's own would produce another logbook and fail the
  // comparison.
  input.transferTime = TimeOf(27, 9);
  input.programVersion = "1.0";
  input.memoryDumps = dumps;
  const std::string path = folder.File("history.uddf");
  WriteFile(path, UddfDocument(input).toStdString());
  return path;
}

// Each download has its own time and its own clock, so the wrong dump, or the right dump with
// another's time, shows in the logbook.
const std::vector<UddfMemoryDump> kThreeDownloads = {
    {TimeOf(23, 8), DownloadImage(200000000)},
    {TimeOf(24, 12), DownloadImage(200100000)},
    {TimeOf(25, 16), DownloadImage(200200000)},
};

// A round trip: convert writes a logbook and a UDDF file, then converts that UDDF file. The second
// run gets no --transfer-time, so an equal logbook shows that both the image and its time came out
// of the file.
TEST(CliConvertUddf, TheFileConvertWroteGivesTheSameLogbookWithoutATime) {
  TempFolder folder;
  const std::string image = WriteImage(folder.File("image.bin"), DownloadImage(200000000));
  const ProcessResult first =
      Cli({"convert", image, "--transfer-time", "2026-12-25 16:01:31", "--log",
           folder.File("a.log"), "--uddf", folder.File("a.uddf"), "--merge", "2"});
  ASSERT_EQ(first.exitCode, 0) << first.err;

  // The dump is the image as received: the merges of the first convert are not in it.
  const ProcessResult again =
      Cli({"convert", folder.File("a.uddf"), "--log", folder.File("b.log"), "--merge", "2"});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  // The same panel and list; only the closing lines name other files.
  const std::string report = first.out.substr(0, first.out.find("Das Logbuch"));
  // The report is cut where the closing lines begin. Everything before them, the dates worked out
  // from the transfer time included, has to agree.
  EXPECT_EQ(again.out.substr(0, again.out.find("Das Logbuch")), report);
  // The logbooks can agree only because the second run merges again with the same --merge 2.
  EXPECT_EQ(ReadText(folder.File("b.log")), ReadText(folder.File("a.log")));
}

// The index counts from 1, as the option does. The name becomes part of the test's name, so it has
// to be unique and free of blanks and punctuation.
struct IndexCase {
  const char* name;
  int index;
};

class CliConvertDumpIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(CliConvertDumpIndexTest, TakesThatDumpWithItsTransferTime) {
  TempFolder folder;
  const std::string uddf = WriteUddfWithDumps(folder, kThreeDownloads);
  // Index 2 is element 1, the download of 2026-12-24 12:01:31 with the clock at 200100000.
  const UddfMemoryDump& chosen = kThreeDownloads[static_cast<std::size_t>(GetParam().index - 1)];
  // The reference takes the other road: the bare image as a file, with its time given as an
  // option. The option wants a blank between date and time, where the UDDF file has a T.
  const std::string expected =
      LogbookOfImage(folder, chosen.image, TextOfDateTime(chosen.transferTime, ' '));

  const ProcessResult result =
      Cli({"convert", uddf, "--dump-index", std::to_string(GetParam().index), "--log",
           folder.File("a.log")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadText(folder.File("a.log")), expected);
}

// Three dumps are enough to tell the two ends of the list from a dump with neighbours on both
// sides.
INSTANTIATE_TEST_SUITE_P(Cases, CliConvertDumpIndexTest,
                         ::testing::Values(IndexCase{"First", 1}, IndexCase{"Middle", 2},
                                           IndexCase{"Last", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without an index the program chooses none of the dumps itself. The list goes to the error stream
// with the exit code 1, so nothing on the standard output could be mistaken for a report.
TEST(CliConvertUddf, AFileWithSeveralDumpsNamesThemAndWritesNothing) {
  TempFolder folder;
  const std::string uddf = WriteUddfWithDumps(folder, kThreeDownloads);
  const ProcessResult result = Cli({"convert", uddf, "--log", folder.File("a.log")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "Die Datei " + uddf +
                            " enthält 3 Speicherabbilder:\n"
                            "  1  2026-12-23 08:01:31  dc-034721\n"
                            "  2  2026-12-24 12:01:31  dc-034721\n"
                            "  3  2026-12-25 16:01:31  dc-034721\n"
                            "--dump-index N wählt eines davon.\n");
  EXPECT_FALSE(std::filesystem::exists(folder.File("a.log")));
}

// A dump's time that names no moment is quoted in the language's own marks, and what the file
// holds there is shown as its characters: a C1 control, which XML lets through, as \xHH.
struct QuotedTimeCase {
  const char* name;
  // Further arguments for the program; empty leaves it to its default language, German.
  std::vector<std::string> language;
  const char* firstLine;  // PATH stands for the file
  // The backslashes here are characters of the expected line: U+009B is the two bytes C2 9B in
  // UTF-8, and each is shown as four characters.
  const char* quotedLine;
};

class CliUddfQuotedTimeTest : public ::testing::TestWithParam<QuotedTimeCase> {};

TEST_P(CliUddfQuotedTimeTest, IsShownInTheLanguagesMarks) {
  TempFolder folder;
  const std::string uddf = WriteUddfWithDumps(folder, kThreeDownloads);
  std::string text = ReadText(uddf);
  // The first match is the time of the first dump. The check has to stop the test, because
  // replacing at npos would throw.
  const std::size_t at = text.find("2026-12-23T08:01:31");
  ASSERT_NE(at, std::string::npos);
  // Only the text of the time changes. The file stays well-formed XML and the dump is untouched,
  // so the listing is still reached.
  text.replace(at, std::string("2026-12-23T08:01:31").size(), "gestern&#x9B;2J");
  WriteFile(uddf, text);
  std::vector<std::string> args = {"info", uddf};
  args.insert(args.end(), GetParam().language.begin(), GetParam().language.end());
  const ProcessResult result = Cli(args);
  EXPECT_EQ(result.exitCode, 1);
  const std::vector<std::string> lines = testing::Lines(result.err);
  // A heading, three dumps and the hint about --dump-index make five lines. The test stops on
  // another count, since the lines are indexed below.
  ASSERT_EQ(lines.size(), 5u) << result.err;
  std::string first = GetParam().firstLine;
  // Every case must hold PATH in its first line, as the replacement does not check for it.
  first.replace(first.find("PATH"), 4, uddf);
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[1], GetParam().quotedLine);
  // A neighbour whose time can be read is listed without quotation marks, the same in both
  // languages.
  EXPECT_EQ(lines[2], "  2  2026-12-24 12:01:31  dc-034721");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CliUddfQuotedTimeTest,
    ::testing::Values(QuotedTimeCase{"German",
                                     {},
                                     "Die Datei PATH enthält 3 Speicherabbilder:",
                                     "  1  „gestern\\xC2\\x9B2J“  dc-034721"},
                      QuotedTimeCase{"English",
                                     {"--language", "en"},
                                     "The file PATH holds 3 memory images:",
                                     "  1  “gestern\\xC2\\x9B2J”  dc-034721"}),
    [](const auto& info) { return std::string(info.param.name); });

// Four is the first index past the end of three dumps. It is refused and not brought back to the
// last one.
TEST(CliInfoUddf, ADumpIndexBeyondTheDumpsIsRefused) {
  TempFolder folder;
  const std::string uddf = WriteUddfWithDumps(folder, kThreeDownloads);
  const ProcessResult result = Cli({"info", uddf, "--dump-index", "4"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "Die Datei " + uddf + " enthält 3 Speicherabbilder, kein Speicherabbild 4.\n");
}

TEST(CliProfileUddf, DrawsTheDiveOfTheDumpAsOfTheImage) {
  TempFolder folder;
  const std::string uddf = WriteUddfWithDumps(folder, kThreeDownloads);
  // Element 1 is the dump that --dump-index 2 chooses below. As a bare file it carries no transfer
  // time, so its own is passed as an option.
  const std::string image = WriteImage(folder.File("image.bin"), kThreeDownloads[1].image);
  const ProcessResult fromImage =
      Cli({"profile", image, "--dive", "2", "--csv", "--transfer-time", "2026-12-24 12:01:31"});
  ASSERT_EQ(fromImage.exitCode, 0) << fromImage.err;
  const ProcessResult fromUddf =
      Cli({"profile", uddf, "--dump-index", "2", "--dive", "2", "--csv"});
  ASSERT_EQ(fromUddf.exitCode, 0) << fromUddf.err;
  EXPECT_EQ(fromUddf.out, fromImage.out);
}

// One divecomputerdump as another program may have written it.
std::string DocumentWithDump(const std::string& dateTime, const std::string& dcdump) {
  return "<?xml version=\"1.0\"?>\n<uddf xmlns=\"http://www.streit.cc/uddf/3.2/\" "
         "version=\"3.2.3\">\n<divecomputercontrol><divecomputerdump><link ref=\"dc-1\"/>"
         "<datetime>" +
         dateTime + "</datetime><dcdump>" + dcdump +
         "</dcdump></divecomputerdump></divecomputercontrol>\n</uddf>\n";
}

// Packs the first bytes of a sound image. The size may be at most that of the image, or the span
// would reach past its end; 2050 gives an intact stream whose content is one byte too short.
std::string DumpText(std::size_t size) {
  const MemoryImage image = DownloadImage(200000000);
  return MemoryDumpText(std::span<const std::uint8_t>(image.data(), size));
}

struct DamagedCase {
  const char* name;
  std::string document;
  std::string message;  // after "Die Datei PATH " where it names the file
};

class CliConvertDamagedUddfTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(CliConvertDamagedUddfTest, IsRefusedWithItsCauseAndWritesNothing) {
  TempFolder folder;
  const std::string uddf = folder.File("damaged.uddf");
  WriteFile(uddf, GetParam().document);
  const ProcessResult result =
      Cli({"convert", uddf, "--log", folder.File("a.log"), "--uddf", folder.File("a.uddf")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  std::string expected = GetParam().message;
  // Messages about the dump itself do not name the file, so PATH may be absent.
  const std::size_t at = expected.find("PATH");
  if (at != std::string::npos) {
    expected.replace(at, 4, uddf);
  }
  EXPECT_EQ(result.err, expected + "\n");
  // The input alone is left: neither of the two outputs asked for, nor any temporary file.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"damaged.uddf"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliConvertDamagedUddfTest,
    ::testing::Values(
        DamagedCase{"NoDump",
                    "<?xml version=\"1.0\"?><uddf xmlns=\"http://www.streit.cc/uddf/3.2/\">"
                    "<generator/></uddf>",
                    "Die Datei PATH enthält kein Speicherabbild des Tauchcomputers "
                    "(divecomputerdump)."},
        DamagedCase{"NoXml", "BZh9 kein XML",
                    "Die Datei PATH ist keine lesbare UDDF-Datei: Fehler in Zeile 1."},
        DamagedCase{"CutShort",
                    DocumentWithDump("2026-12-25T16:01:31", DumpText(kImageSize)).substr(0, 150),
                    "Die Datei PATH ist keine lesbare UDDF-Datei: Fehler in Zeile 3."},
        DamagedCase{"AnotherNamespace",
                    "<?xml version=\"1.0\"?><uddf xmlns=\"urn:evil\"><divecomputercontrol>"
                    "<divecomputerdump><dcdump>" +
                        DumpText(kImageSize) +
                        "</dcdump></divecomputerdump>"
                        "</divecomputercontrol></uddf>",
                    "Die Datei PATH ist keine lesbare UDDF-Datei: das Element uddf steht nicht im "
                    "Namensraum http://www.streit.cc/uddf/3.2/."},
        DamagedCase{
            "JunkBehindTheBzip2Stream",
            DocumentWithDump(
                "2026-12-25T16:01:31",
                (QByteArray::fromBase64(QByteArray::fromStdString(DumpText(kImageSize))) + "junk")
                    .toBase64()
                    .toStdString()),
            "Das Speicherabbild der UDDF-Datei ist beschädigt (Daten hinter dem "
            "bzip2-Strom)."},
        DamagedCase{"NoBase64", DocumentWithDump("2026-12-25T16:01:31", "kein*Base64"),
                    "Das Speicherabbild der UDDF-Datei ist kein gültiges Base64."},
        DamagedCase{"NoBzip2", DocumentWithDump("2026-12-25T16:01:31", "SGFsbG8gV2VsdA=="),
                    "Das Speicherabbild der UDDF-Datei ist beschädigt (kein vollständiger "
                    "bzip2-Strom)."},
        DamagedCase{"EmptyDcdump", DocumentWithDump("2026-12-25T16:01:31", ""),
                    "Das Speicherabbild der UDDF-Datei ist kein gültiges Base64."},
        DamagedCase{"TooShortAnImage", DocumentWithDump("2026-12-25T16:01:31", DumpText(2050)),
                    "Das Speicherabbild der UDDF-Datei hat 2050 statt 2051 Bytes."},
        DamagedCase{"ABlankForTheT", DocumentWithDump("2026-12-25 16:01:31", DumpText(kImageSize)),
                    "Die Übertragungszeit „2026-12-25 16:01:31“ des Speicherabbilds der "
                    "UDDF-Datei ist kein gültiger Zeitpunkt."},
        DamagedCase{"NoRealMoment", DocumentWithDump("2026-04-31T16:01:31", DumpText(kImageSize)),
                    "Die Übertragungszeit „2026-04-31T16:01:31“ des Speicherabbilds der "
                    "UDDF-Datei ist kein gültiger Zeitpunkt."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliConvertUddf, AGivenTransferTimeStandsForADumpWithoutOne) {
  TempFolder folder;
  const MemoryImage image = DownloadImage(200000000);
  const std::string uddf = folder.File("a.uddf");
  // The datetime element is there but empty; the option fills the gap.
  WriteFile(uddf, DocumentWithDump("", DumpText(kImageSize)));
  const ProcessResult result = Cli(
      {"convert", uddf, "--log", folder.File("a.log"), "--transfer-time", "2026-12-25 16:01:31"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The arguments may be evaluated in either order, which is harmless because they read different
  // files.
  EXPECT_EQ(ReadText(folder.File("a.log")), LogbookOfImage(folder, image, "2026-12-25 16:01:31"));
}

// An image that fails its check, wherever convert, info and profile take it from: the file is at
// fault, not a transfer, and nothing is written.
enum class SpoiltSource { ImageFile, ArchivedImage, UddfDump };

struct SpoiltCase {
  const char* name;
  SpoiltSource source;
  // IMAGE has to be a whole argument, while FOLDER/ is a prefix with a file name behind it.
  std::vector<std::string> command;  // IMAGE and FOLDER stand for the paths
};

class CliSpoiltImageTest : public ::testing::TestWithParam<SpoiltCase> {};

MemoryImage SpoiltImage() {
  MemoryImage image = DownloadImage(200000000);
  // One flipped bit keeps the length at 2051 bytes, so the image passes any test of its size and
  // is refused by its check alone.
  image[2048] ^= 0x01;  // the checksum no longer fits
  return image;
}

std::string WriteSpoilt(const TempFolder& folder, SpoiltSource source) {
  switch (source) {
    case SpoiltSource::ImageFile:
      return WriteImage(folder.File("image.bin"), SpoiltImage());
    case SpoiltSource::ArchivedImage: {
      std::filesystem::create_directories(folder.path() / "034721");
      // The record is in order and accepted, and shares the image's name up to the ending. Only
      // the image can then be the reason for the refusal.
      WriteFile(folder.File("034721/2026-12-25_16-01-31.txt"),
                "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\nend accepted\n");
      return WriteImage(folder.File("034721/2026-12-25_16-01-31.bin"), SpoiltImage());
    }
    case SpoiltSource::UddfDump:
      break;
  }
  // With a single dump in the file the commands need no --dump-index.
  return WriteUddfWithDumps(folder, {{TimeOf(25, 16), SpoiltImage()}});
}

TEST_P(CliSpoiltImageTest, IsTheFilesFaultAndWritesNothing) {
  TempFolder folder;
  const std::string image = WriteSpoilt(folder, GetParam().source);
  std::vector<std::string> args;
  // Each argument is copied, because the parameter is constant and shared while the paths belong
  // to this test's folder.
  for (std::string arg : GetParam().command) {
    if (arg == "IMAGE") {
      arg = image;
    } else if (arg.starts_with("FOLDER/")) {
      // Drops the seven characters of FOLDER/, so FOLDER/a.log becomes a.log in the temporary
      // folder.
      arg = folder.File(arg.substr(7));
    }
    args.push_back(arg);
  }
  // Taken after the spoilt file is written and before the program runs, so a difference can come
  // only from the program.
  std::vector<std::string> before = folder.Names();
  const ProcessResult result = Cli(args);
  std::vector<std::string> after = folder.Names();
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "Das Speicherabbild in der Datei " + image + " besteht die Prüfung nicht.\n");
  EXPECT_EQ(after, before);
}

// No case passes --transfer-time, not even those for a bare image file: the failed check is what
// the program reports there too.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliSpoiltImageTest,
    ::testing::Values(SpoiltCase{"ConvertOfAnImageFile",
                                 SpoiltSource::ImageFile,
                                 {"convert", "IMAGE", "--log", "FOLDER/a.log", "--uddf",
                                  "FOLDER/a.uddf"}},
                      SpoiltCase{"InfoOfAnImageFile", SpoiltSource::ImageFile, {"info", "IMAGE"}},
                      SpoiltCase{"ProfileOfAnImageFile",
                                 SpoiltSource::ImageFile,
                                 {"profile", "IMAGE", "--dive", "1", "--csv"}},
                      SpoiltCase{"ConvertOfAnArchivedImage",
                                 SpoiltSource::ArchivedImage,
                                 {"convert", "IMAGE", "--log", "FOLDER/a.log"}},
                      SpoiltCase{"ConvertOfAUddfDump",
                                 SpoiltSource::UddfDump,
                                 {"convert", "IMAGE", "--log", "FOLDER/a.log"}},
                      SpoiltCase{"InfoOfAUddfDump", SpoiltSource::UddfDump, {"info", "IMAGE"}},
                      SpoiltCase{"ProfileOfAUddfDump",
                                 SpoiltSource::UddfDump,
                                 {"profile", "IMAGE", "--dive", "1", "--svg", "FOLDER/a.svg"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An archived download: the image in its computer's folder, the record beside it.
struct ArchivedImage {
  std::string image;
  std::string record;
};

// Without a record no file is written for it, but its path is returned all the same, since the
// program's message names the place where it looked.
ArchivedImage Archive(const TempFolder& folder, const std::optional<std::string>& record) {
  std::filesystem::create_directories(folder.path() / "034721");
  ArchivedImage archived{folder.File("034721/2026-12-25_16-01-31_2.bin"),
                         folder.File("034721/2026-12-25_16-01-31_2.txt")};
  WriteImage(archived.image, DownloadImage(200000000));
  if (record) {
    WriteFile(archived.record, *record);
  }
  return archived;
}

// The record says another time than the name: a clock set back, or a copy renamed.
const std::string kRecord =
    "yaro-archive-record 1\n"
    "transfer-time 2026-12-25 16:02:05\n"
    "end accepted\n";

// The file name says 16:01:31 and the record 16:02:05. Those 34 seconds tell the two sources apart
// in the logbook.
TEST(CliConvertArchive, TakesTheTransferTimeFromTheRecord) {
  TempFolder folder;
  const ArchivedImage archived = Archive(folder, kRecord);
  const ProcessResult result = Cli({"convert", archived.image, "--log", folder.File("a.log")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadText(folder.File("a.log")),
            LogbookOfImage(folder, DownloadImage(200000000), "2026-12-25 16:02:05"));
}

// The record is left out altogether, which without the option is refused, as the case Missing
// below shows.
TEST(CliConvertArchive, AGivenTransferTimeWinsOverTheRecordAndNeedsNone) {
  TempFolder folder;
  const ArchivedImage archived = Archive(folder, std::nullopt);
  const ProcessResult result = Cli({"convert", archived.image, "--log", folder.File("a.log"),
                                    "--transfer-time", "2026-12-20 10:00:00"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadText(folder.File("a.log")),
            LogbookOfImage(folder, DownloadImage(200000000), "2026-12-20 10:00:00"));
}

struct RecordCase {
  const char* name;
  std::optional<std::string> record;
  // Empty of RECORD where the program quotes a line of the record and not its path.
  std::string cause;  // why the record tells no time, RECORD for the record's path
};

class CliConvertArchiveRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(CliConvertArchiveRecordTest, IsRefusedWithoutATransferTimeAndWritesNothing) {
  TempFolder folder;
  const ArchivedImage archived = Archive(folder, GetParam().record);
  const ProcessResult result = Cli({"convert", archived.image, "--log", folder.File("a.log")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  std::string cause = GetParam().cause;
  const std::size_t at = cause.find("RECORD");
  if (at != std::string::npos) {
    cause.replace(at, 6, archived.record);
  }
  // The cause stands between a fixed opening and the hint at --transfer-time, so whatever is wrong
  // with the record, the diver learns the way round it.
  EXPECT_EQ(result.err,
            "Das Übertragungsprotokoll " + archived.record +
                " gibt die Übertragungszeit des archivierten Speicherabbilds nicht an: " + cause +
                " Mit --transfer-time \"JJJJ-MM-TT HH:MM:SS\" wird es umgewandelt.\n");
  EXPECT_FALSE(std::filesystem::exists(folder.File("a.log")));
}

// A time without seconds is refused and not filled up with zeros. In AnotherVersion the other
// lines are sound, so the version alone decides. The 70000 characters are no record either, but
// the size is what gets reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliConvertArchiveRecordTest,
    ::testing::Values(
        RecordCase{"Missing", std::nullopt,
                   "Die Datei RECORD kann nicht gelesen werden: Die Datei oder der Ordner ist "
                   "nicht vorhanden."},
        RecordCase{"ATimeWithoutSeconds",
                   "yaro-archive-record 1\ntransfer-time 2026-12-25 16:02\nend accepted\n",
                   "Zeile 2 des Übertragungsprotokolls ist nicht lesbar: „transfer-time "
                   "2026-12-25 16:02“."},
        RecordCase{"AnotherVersion",
                   "yaro-archive-record 2\ntransfer-time 2026-12-25 16:02:05\nend accepted\n",
                   "Zeile 1 des Übertragungsprotokolls nennt die Version 2; diese Version von YARO "
                   "liest nur die Version 1."},
        RecordCase{"TooLarge", std::string(70000, 'x'), "Die Datei RECORD ist zu groß."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
