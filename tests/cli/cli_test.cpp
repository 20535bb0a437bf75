// yaro-cli run as the built program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "divelist/dive_merge.h"
#include "export/logbook_file.h"
#include "file_output/uddf_document.h"
#include "image/image_check.h"
#include "image/unpack.h"
#include "image_builder.h"
#include "logbook_entry_builder.h"
#include "program_version/program_version.h"
#include "support/child_process.h"
#include "support/dive_builder.h"
#include "support/temp_folder.h"
#include "support/uddf_reading.h"
#include "transfer/transfer_sequence.h"

namespace yaro {
namespace {

using testing::ProcessResult;
using testing::TempFolder;

// Returns the program's exit code, standard output and standard error apart, and the tests check
// each on its own. Every argument is handed over as a separate string with no command line to
// quote, which the cases rely on when they pass an empty value, a line feed or bytes that are not
// valid UTF-8.
ProcessResult Cli(const std::vector<std::string>& args) {
  return testing::RunProcess(YARO_CLI_PATH, args);
}

// With 20 bar of air used and 20 °C of water.
LogbookEntry Entry(std::uint32_t stamp, int minutes, int centimetres, int interval) {
  // The interval is in minutes and the depth in centimetres: 95 is listed as 01:35 and 1205 as
  // 12,05m. An interval of 0 is a stored pause of no length, listed as 00:00#, and not the same as
  // a dive without a stored pause.
  LogbookEntry entry = tools::MakeEntry(stamp, minutes, centimetres, interval);
  entry[6] = 20;
  // One step is a quarter of a degree, so 80 gives the 20 °C; the air byte above counts whole bar.
  entry[11] = 80;
  return entry;
}

// Builds 22 leading bytes and then 7 bytes for each minute, so Profile(28) has 22 + 196 = 218
// bytes and Profile(31) has 239. The length has to follow the dive time of the entry that the
// profile belongs to, which is why Trip passes the same minutes to both.
std::vector<std::uint8_t> Profile(int minutes) {
  std::vector<std::uint8_t> data(22, 0x10);
  for (int m = 0; m < minutes; ++m) {
    data.insert(data.end(), {0x20, 0x40, 0x21, 0x40, 0x22, 0x40, 0x00});
  }
  return data;
}

// Three dives in image order 3, 1, 2; the last two 4 minutes apart, both with profiles.
tools::ImageContent Trip() {
  // The clock runs at two ticks a second from the start of 1994: 200000000 ticks are 1157 days, 9
  // hours and 46 minutes, which the panel shows as 03.03.1997 09:46. The stamps below are set back
  // from it, so 9000 ticks are 75 minutes before the transfer.
  const std::uint32_t clock = 200000000;
  tools::ImageContent content;
  content.deviceClock = clock;
  // Dives are numbered by age and not by their place here: the stamp furthest back, 40100 ticks,
  // is dive 1. Other tests change entries[0] as dive 3 and entries[2] as dive 2, so a new order
  // here breaks them.
  content.entries = {Entry(clock - 9000, 31, 1205, 4), Entry(clock - 40100, 45, 2830, 150),
                     Entry(clock - 14000, 28, 1850, 95)};
  // Profiles stand oldest first and belong to the newest dives: 28 minutes for dive 2 and 31 for
  // dive 3. Dive 1 has none, so its line in the list carries no star.
  content.profiles = {Profile(28), Profile(31)};
  return content;
}

// The name is fixed, so a second call in the same folder replaces the first image. Tests that
// compare the folder's content count on "image.bin" being in it.
std::string WriteImage(const TempFolder& folder, const MemoryImage& image) {
  const std::string path = folder.File("image.bin");
  // The stream is a temporary that closes at the end of this statement, so the bytes are on file
  // before the path is returned and the program is started.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()), kImageSize);
  return path;
}

// Fixes the moment of the transfer, from which the dates of the dives are reckoned; without it the
// expected lists could not be written down as text.
const std::vector<std::string> kTime = {"--transfer-time", "2000-06-15 14:30:20"};

// Adds the transfer time and the decimal comma, so that the output doesn't depend on when or where
// the test runs. The program refuses either option when it is given twice, so a test that brings
// its own must call Cli directly. Works on a copy; the caller's list stays as it was.
std::vector<std::string> Args(std::vector<std::string> args) {
  args.insert(args.end(), kTime.begin(), kTime.end());
  args.insert(args.end(), {"--decimal-separator", ","});
  return args;
}

TEST(CliConvert, PrintsThePanelAndTheListAndWritesTheFile) {
  TempFolder folder;
  const std::string image = WriteImage(folder, tools::BuildImage(Trip()));
  // The listed times come from the stamps plus an offset. Dive 3 lies 75 minutes before 14:30:20,
  // at 13:15:20, and the offset holds one minute more than the plain difference of the clocks, so
  // the list shows 13:16. In the same way dive 2 moves from 12:33:40 to 12:34 and dive 1 from
  // 08:56:10 to 08:57.
  const ProcessResult result = Cli(Args({"convert", image, "--log", folder.File("a.log")}));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "Aladin Air X Nitrox\n"
            "Aladin Datum: 03.03.1997  09:46\n"
            "System Datum: 15.06.2000  14:30\n"
            "Gesamt TG: 0\n"
            "Batterie: 0%\n"
            "Aladin Serial # 00 00 00\n"
            "Tauchgänge: 3\n"
            "Profile: 0\n"
            "TG     Datum     Uhrzeit   Tiefe  Tauchzeit Intervall\n"
            "03* 15.06.2000  13:16  12,05m   31min  00:04#\n"
            "02* 15.06.2000  12:34  18,50m   28min  01:35\n"
            "01  15.06.2000  08:57  28,30m   45min  02:30\n"
            "---------------------------------------------\n"
            "Das Logbuch " +
                folder.File("a.log") + " wurde geschrieben.\n");
  EXPECT_EQ(result.err, "");

  // The expected bytes are made in the test's own process from an equal image. 207394160 is the
  // offset in ticks: the transfer time is 407394040 ticks after the start of 1994, less the device
  // clock of 200000000, plus 120 ticks for the extra minute. Added to the stamp of dive 3,
  // 199991000, it gives 13:16:20.
  const MemoryImage expected = tools::BuildImage(Trip());
  EXPECT_EQ(testing::ReadBytes(folder.File("a.log")),
            LogbookFileBytes(DecodeTransfer({expected, {}, 207394160, UnpackImage(expected)})));
}

// Dive 3 is joined to dive 2, which keeps its number, start, pause and greater depth while the
// times add up: 28 + 31 = 59 minutes. Dive 3's own pause of 4 minutes disappears from the list.
TEST(CliConvert, MergesTheDoubleClickedDives) {
  TempFolder folder;
  const std::string image = WriteImage(folder, tools::BuildImage(Trip()));
  const ProcessResult result =
      Cli(Args({"convert", image, "--log", folder.File("a.log"), "--merge", "3"}));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("Tauchgänge: 3\n"), std::string::npos);  // the panel keeps its count
  EXPECT_NE(result.out.find("02* 15.06.2000  12:34  18,50m   59min  01:35\n"
                            "01  15.06.2000  08:57  28,30m   45min  02:30\n"
                            "---------------------------------------------\n"),
            std::string::npos);
  const std::vector<std::uint8_t> file = testing::ReadBytes(folder.File("a.log"));
  // Must stop the test when the file is too short, since the next line reads a byte of it without
  // a check of its own.
  ASSERT_GE(file.size(), 12u);
  // Byte 6 of the logbook file holds the number of dives after the merge, 2 here, although the
  // panel still says 3.
  EXPECT_EQ(file[6], 2);
}

// A clock on real time passes 2^31 ticks on 2028-01-10 13:37:04; the dives around it and the
// transfer in 2030 decode like any other.
TEST(CliConvert, ReadsAClockOnRealTimeAfter2028) {
  TempFolder folder;
  tools::ImageContent content;
  // Given in unsigned ticks because the value is above the largest signed 32-bit number. It lies
  // 150828352 ticks, or 75414176 seconds, after the 2^31 mark, which is 873 days less 3:37:04.
  content.deviceClock = 2298312000u;  // 2030-06-01 10:00:00
  // One minute before and one minute after the mark, so a signed reading of the stamps would put
  // the second dive before the first. Here the device clock equals the transfer time, and the
  // extra minute of the offset alone moves 13:36:04 to 13:37 and 13:38:04 to 13:39.
  content.entries = {Entry(2147483648u - 120, 40, 1500, 0), Entry(2147483648u + 120, 30, 900, 0)};
  const std::string image = WriteImage(folder, tools::BuildImage(content));
  // Calls Cli without Args, since this image needs a transfer time in 2030 and a second
  // --transfer-time would be refused.
  const ProcessResult result =
      Cli({"convert", image, "--log", folder.File("a.log"), "--transfer-time",
           "2030-06-01 10:00:00", "--decimal-separator", ","});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("Aladin Datum: 01.06.2030  10:00\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("02  10.01.2028  13:39  09,00m   30min  00:00#\n"
                            "01  10.01.2028  13:37  15,00m   40min  00:00#\n"),
            std::string::npos)
      << result.out;
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.File("a.log")));
}

TEST(CliConvert, EachMergeWorksOnTheListThatTheOneBeforeLeft) {
  TempFolder folder;
  tools::ImageContent content = Trip();
  // Without this the pause before dive 2 would stay at 95 minutes and the second merge would be
  // refused. The merge of dive 3 leaves dive 2 with its own pause, so it is this value that the
  // second merge looks at.
  tools::SetSurfaceInterval(content.entries[2], 5);  // dive 2 came soon after dive 1 as well
  const std::string image = WriteImage(folder, tools::BuildImage(content));
  // The order of the options counts. --merge 3 turns 28 and 31 minutes into a dive 2 of 59, then
  // --merge 2 adds that to dive 1: 45 + 59 = 104 minutes. Dive 1 has no profile of its own, yet
  // the joined dive shows the star, because the later parts bring theirs.
  const ProcessResult result =
      Cli(Args({"convert", image, "--log", folder.File("a.log"), "--merge", "3", "--merge", "2"}));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("TG     Datum     Uhrzeit   Tiefe  Tauchzeit Intervall\n"
                            "01* 15.06.2000  08:57  28,30m  104min  02:30\n"
                            "---------------------------------------------\n"),
            std::string::npos)
      << result.out;
  const std::vector<std::uint8_t> file = testing::ReadBytes(folder.File("a.log"));
  ASSERT_GE(file.size(), 12u);
  EXPECT_EQ(file[6], 1);
}

// The files that convert is asked for, and the merges; whatever is asked for is written.
struct UddfConvertCase {
  // Becomes the end of the test's name, through the lambda at the instantiation. GoogleTest needs
  // such names to be unique within the suite and made of letters, digits and underscores; the same
  // holds for the name in each case table below.
  const char* name;
  bool log;
  // Kept as text because they go to the program as they are; the test turns them into numbers for
  // its own merges. They are applied in this order on both sides.
  std::vector<std::string> merges;
  int dives;  // in the UDDF file
};

class CliConvertUddfTest : public ::testing::TestWithParam<UddfConvertCase> {};

TEST_P(CliConvertUddfTest, WritesAValidUddfFileOfTheListedDives) {
  const UddfConvertCase& c = GetParam();
  TempFolder folder;
  const MemoryImage image = tools::BuildImage(Trip());
  std::vector<std::string> args = {"convert", WriteImage(folder, image), "--uddf",
                                   folder.File("a.uddf")};
  // --log is optional beside --uddf, so the cases cover the UDDF file alone and both files from
  // one run.
  if (c.log) {
    args.insert(args.end(), {"--log", folder.File("a.log")});
  }
  for (const std::string& merge : c.merges) {
    args.insert(args.end(), {"--merge", merge});
  }
  const ProcessResult result = Cli(Args(args));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("Tauchgänge: 3\n"), std::string::npos) << result.out;

  // Rebuilds what the program should have worked on. The time has to be the same moment as kTime;
  // the day, 15, is the fourth value, after a 0 that stands between month and day.
  UnpackedTransfer transfer = UnpackTransfer(image, {2000, 6, 0, 15, 14, 30, 20, 0});
  for (const std::string& merge : c.merges) {
    // Stops the test if a merge is refused here, because the documents compared below would then
    // hold different dives.
    ASSERT_EQ(MergeDive(transfer.logbook, std::stoi(merge)), MergeResult::Merged);
  }
  const std::vector<std::uint8_t> file = testing::ReadBytes(folder.File("a.uddf"));
  const QByteArray document(reinterpret_cast<const char*>(file.data()),
                            static_cast<qsizetype>(file.size()));
  // Byte for byte the same document as the library makes from the same transfer. That alone would
  // not notice a mistake that both sides share, so the number of dives and the schema are checked
  // separately below.
  EXPECT_EQ(document, UddfDocument(UddfInputOf(DecodeTransfer(transfer), ProgramVersion())));
  std::size_t dives = 0;
  // Counts dive elements by their full path, so a dive placed elsewhere in the document doesn't
  // count. The case with a merge expects 2 of the 3 dives in the image.
  for (const testing::XmlElement& element : testing::ReadElements(document)) {
    dives += element.path == "uddf/profiledata/repetitiongroup/dive" ? 1 : 0;
  }
  EXPECT_EQ(dives, static_cast<std::size_t>(c.dives));
  const ProcessResult valid = testing::ValidateAgainstSchema(document);
  EXPECT_EQ(valid.exitCode, 0) << valid.err;

  std::vector<std::string> names = {"a.uddf", "image.bin"};
  if (c.log) {
    EXPECT_EQ(testing::ReadBytes(folder.File("a.log")), LogbookFileBytes(DecodeTransfer(transfer)));
    // Goes to the front to keep the expected names in sorted order, as the names found in the
    // folder are sorted before the comparison.
    names.insert(names.begin(), "a.log");
  }
  std::vector<std::string> present = folder.Names();
  std::sort(present.begin(), present.end());
  EXPECT_EQ(present, names) << "no temporary file";
}

INSTANTIATE_TEST_SUITE_P(Cases, CliConvertUddfTest,
                         ::testing::Values(UddfConvertCase{"UddfOnly", false, {}, 3},
                                           UddfConvertCase{"BesideTheLogbook", true, {}, 3},
                                           UddfConvertCase{"AfterAMerge", true, {"3"}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file at one of the two paths: refused before the list is printed, and nothing is written.
struct ExistingCase {
  const char* name;
  bool log;
  // The path that is taken beforehand, relative to the test's folder. In the last case it is the
  // logbook, and then the UDDF file, whose path is free, must not appear either.
  std::string existing;
};

class CliConvertExistingFileTest : public ::testing::TestWithParam<ExistingCase> {};

TEST_P(CliConvertExistingFileTest, IsRefusedBeforeTheListAndNothingIsWritten) {
  TempFolder folder;
  const std::string existing = folder.File(GetParam().existing);
  testing::WriteText(existing, "mine");
  std::vector<std::string> args = {"convert", WriteImage(folder, tools::BuildImage(Trip())),
                                   "--uddf", folder.File("a.uddf")};
  if (GetParam().log) {
    args.insert(args.end(), {"--log", folder.File("a.log")});
  }
  // Taken after the image and the existing file have been written, so that whatever is in the
  // folder later and not in this list came from the program.
  const std::vector<std::string> before = folder.Names();
  const ProcessResult result = Cli(Args(args));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "Fehler: Datei existiert!\nDie Datei " + existing + " wird nicht ersetzt.\n");
  EXPECT_EQ(result.out, "");
  // The old content must survive as well; the list of names would be the same if the file had been
  // overwritten.
  EXPECT_EQ(testing::ReadText(existing), "mine");
  EXPECT_EQ(folder.Names(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, CliConvertExistingFileTest,
                         ::testing::Values(ExistingCase{"UddfOnly", false, "a.uddf"},
                                           ExistingCase{"UddfBesideTheLogbook", true, "a.uddf"},
                                           ExistingCase{"LogbookBesideTheUddf", true, "a.log"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CliInfo, PrintsWithoutWriting) {
  TempFolder folder;
  const std::string image = WriteImage(folder, tools::BuildImage(Trip()));
  // Uses a point as separator, so the 12.05m below also shows that the option reaches the list and
  // the comma of the other tests is not built in.
  const ProcessResult result =
      Cli({"info", image, "--transfer-time", "2000-06-15 14:30:20", "--decimal-separator", "."});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("03* 15.06.2000  13:16  12.05m   31min  00:04#\n"), std::string::npos);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"image.bin"});
}

struct FailureCase {
  const char* name;
  // A plain function pointer, so the lambdas of the cases can't capture anything and get the image
  // and the folder as parameters. It can damage the image, prepare files in the folder or do
  // nothing.
  void (*spoil)(MemoryImage&, const TempFolder&);
  std::string log;
  // Only the start of the message. What follows can hold the path of the temporary folder, which
  // the table can't know.
  std::string message;
  bool listShown;  // the list comes before the file is written
};

class CliConvertFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CliConvertFailureTest, ReportsAndWritesNothing) {
  TempFolder folder;
  MemoryImage image = tools::BuildImage(Trip());
  // Has to run before WriteImage, or the program would read the undamaged image, and before the
  // check for an existing log, as one case creates that file here.
  GetParam().spoil(image, folder);
  const std::string log = folder.File(GetParam().log);
  const bool existed = std::filesystem::exists(log);
  const ProcessResult result = Cli(Args({"convert", WriteImage(folder, image), "--log", log}));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err.substr(0, GetParam().message.size()), GetParam().message);
  // With listShown false, standard output must be empty. The cases set it so: a wrong image, a
  // path that is taken and a folder that doesn't exist are all found before the first line of the
  // panel is printed.
  EXPECT_EQ(result.out.empty(), !GetParam().listShown);
  if (existed) {
    EXPECT_EQ(testing::ReadText(log), "mine");
  } else {
    EXPECT_FALSE(std::filesystem::exists(log));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliConvertFailureTest,
    ::testing::Values(
        FailureCase{"BadChecksum", [](MemoryImage& s, const TempFolder&) { s[2048]++; }, "a.log",
                    "Das Speicherabbild in der Datei ", false},
        FailureCase{
            "FileExists",
            [](MemoryImage&, const TempFolder& f) { testing::WriteText(f.File("a.log"), "mine"); },
            "a.log", "Fehler: Datei existiert!\n", false},
        FailureCase{"MissingFolder", [](MemoryImage&, const TempFolder&) {}, "none/a.log",
                    "Fehler bei Dateizugriff !\nDie Datei ", false},
        FailureCase{"NotADecimalInterval",
                    [](MemoryImage& s, const TempFolder&) {
                      // The first entry in the image is dive 3, and this is the byte with the
                      // minutes of its pause. It holds two decimal digits, one in each half, and A
                      // is not a digit.
                      s[kLogbookAreaFirst + 5] = 0x4A;
                      // Makes the checksum fit the changed byte. Without it the program would stop
                      // with the checksum message, as in the case BadChecksum, and not reach the
                      // entry.
                      StampChecksum(s);
                    },
                    "a.log", "Logbuch-Eintrag 3: Minuten der Oberflächenpause 0x4A", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of 3 bytes is turned down for its length, and the message names both the length found and
// the 2051 bytes of an image.
TEST(CliConvert, AFileOfTheWrongSizeIsNoImage) {
  TempFolder folder;
  testing::WriteText(folder.File("short.bin"), "abc");
  const ProcessResult result =
      Cli(Args({"convert", folder.File("short.bin"), "--log", folder.File("a.log")}));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("3 statt 2051 Bytes"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.File("a.log")));
}

struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  // 0 when help was asked for, 2 when the command line is wrong. Failures that come from the files
  // or the dives end with 1 in the other tests.
  int exitCode;
};

class CliUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CliUsageTest, PrintsTheUsage) {
  // None of the files named in the cases is created by this test. The command line is judged
  // before a file is opened, otherwise convert with a missing x.bin would end as a file error and
  // not with the usage.
  const ProcessResult result = Cli(GetParam().args);
  EXPECT_EQ(result.exitCode, GetParam().exitCode);
  // Help that was asked for goes to standard output, the usage after a mistake to standard error.
  const std::string& text = GetParam().exitCode == 0 ? result.out : result.err;
  EXPECT_NE(text.find("Aufruf:"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsageTest,
    ::testing::Values(
        UsageCase{"Help", {"--help"}, 0}, UsageCase{"HelpAfterCommand", {"convert", "--help"}, 0},
        UsageCase{"NoCommand", {}, 2}, UsageCase{"UnknownCommand", {"dump"}, 2},
        UsageCase{"NoLog", {"convert", "x.bin"}, 2},
        UsageCase{"NeitherLogNorUddf", {"convert", "x.bin", "--merge", "2"}, 2},
        UsageCase{"NoImage", {"convert", "--log", "a.log"}, 2},
        UsageCase{"UnknownOption", {"info", "x.bin", "--fast"}, 2},
        UsageCase{"BadMergeNumber", {"convert", "x", "--log", "a", "--merge", "2x"}, 2},
        UsageCase{"BadTransferTime", {"info", "x", "--transfer-time", "2000-02-30 10:00:00"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected number comes from the project's build settings, so a new version needs no change
// here.
TEST(CliVersion, IsTheProjectsVersion) {
  const ProcessResult result = Cli({"--version"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, std::string("yaro-cli ") + YARO_PROJECT_VERSION + "\n");
  EXPECT_EQ(result.err, "");
}

struct MergeRefusalCase {
  const char* name;
  // Changes the content before the image is built, so the checksum fits and the merge itself is
  // what gets refused. Must not be null: the test calls it for every case.
  void (*change)(tools::ImageContent&);
  std::vector<std::string> merges;
  std::string message;
};

class CliMergeRefusalTest : public ::testing::TestWithParam<MergeRefusalCase> {};

TEST_P(CliMergeRefusalTest, SaysWhichMergeAndWhyAndWritesNothing) {
  TempFolder folder;
  tools::ImageContent content = Trip();
  GetParam().change(content);
  std::vector<std::string> args = {"convert", WriteImage(folder, tools::BuildImage(content)),
                                   "--log", folder.File("a.log")};
  for (const std::string& dive : GetParam().merges) {
    args.insert(args.end(), {"--merge", dive});
  }
  const ProcessResult result = Cli(Args(args));
  // Ends with 1 and not 2, since the option is well formed and only the dives in the image rule it
  // out. Standard output stays empty, so the merges are tried before the panel is printed.
  EXPECT_EQ(result.exitCode, 1);
  // Compares the whole text, unlike the tests that look at a beginning, so nothing else may be
  // written to standard error.
  EXPECT_EQ(result.err, GetParam().message + "\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"image.bin"});
}

// For cases whose refusal follows from the dives of Trip as they are: dive 1 has no dive before
// it, and dive 2 has a pause of 95 minutes, above the limit of 10.
void Unchanged(tools::ImageContent&) {}

// In image order the entries are dives 3, 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliMergeRefusalTest,
    ::testing::Values(
        MergeRefusalCase{"DiveOne",
                         Unchanged,
                         {"1"},
                         "Tauchgang 1 wird nicht an den vorigen angefügt (--merge 1): vor ihm "
                         "liegt kein Tauchgang."},
        MergeRefusalCase{"SeparatorLine",
                         Unchanged,
                         {"0"},
                         "Tauchgang 0 wird nicht an den vorigen angefügt (--merge 0): die Liste "
                         "hat nur die Tauchgänge 1 bis 3."},
        MergeRefusalCase{"NoSuchDive",
                         Unchanged,
                         {"4"},
                         "Tauchgang 4 wird nicht an den vorigen angefügt (--merge 4): die Liste "
                         "hat nur die Tauchgänge 1 bis 3."},
        MergeRefusalCase{"IntervalOver10Minutes",
                         Unchanged,
                         {"2"},
                         "Tauchgang 2 wird nicht an den vorigen angefügt (--merge 2): die "
                         "Oberflächenpause vor ihm ist länger als 10 Minuten."},
        MergeRefusalCase{
            "NoInterval",
            [](tools::ImageContent& c) { tools::SetSurfaceInterval(c.entries[0], -1); },
            {"3"},
            "Tauchgang 3 wird nicht an den vorigen angefügt (--merge 3): für ihn ist keine "
            "Oberflächenpause gespeichert."},
        MergeRefusalCase{"DiveTimeOver259Minutes",
                         [](tools::ImageContent& c) {
                           // With the 61 minutes of dive 2 this makes 260, one more than the 259
                           // allowed. The pause of 4 minutes is left alone, so the dive time is
                           // the one reason to refuse.
                           tools::SetDiveTime(c.entries[0], 199);
                           tools::SetDiveTime(c.entries[2], 61);
                         },
                         {"3"},
                         "Tauchgang 3 wird nicht an den vorigen angefügt (--merge 3): beide "
                         "Tauchzeiten zusammen wären länger als 259 Minuten."},
        // The first merge leaves two dives, so the same number a second time names none.
        MergeRefusalCase{"TheSecondOfTwoAfterTheFirst",
                         Unchanged,
                         {"3", "3"},
                         "Tauchgang 3 wird nicht an den vorigen angefügt (--merge 3, die 2. von 2 "
                         "Angaben): die Liste hat nur die Tauchgänge 1 bis 2."}),
    [](const auto& info) { return std::string(info.param.name); });

// A command line of yaro-cli with "{dir}" standing for the test's folder, which holds a folder
// "sub" with a file "old.log" and a folder "inner", a link "link" to "sub/inner", and "hard.log",
// a hard link of "old.log".
struct ArgumentCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};

class CliArgumentTest : public ::testing::TestWithParam<ArgumentCase> {};

// Fills in the folder when the test runs, because the case tables are made before any test has a
// folder. Works on a copy and leaves the test's parameter as it is.
std::vector<std::string> InFolder(std::vector<std::string> args, const TempFolder& folder) {
  for (std::string& arg : args) {
    // Searches from the start again after each replacement, so a string may hold the placeholder
    // several times. The loop ends only because the path put in doesn't contain "{dir}" itself.
    for (std::size_t at = arg.find("{dir}"); at != std::string::npos; at = arg.find("{dir}")) {
      // 5 is the length of "{dir}".
      arg.replace(at, 5, folder.path().string());
    }
  }
  return args;
}

// The folders, links and files that the cases' paths lead through.
void MakeLinkedFolders(const TempFolder& folder) {
  // Comes first because it also creates "sub", which the file below is written into.
  std::filesystem::create_directories(folder.File("sub/inner"));
  testing::WriteText(folder.File("sub/old.log"), "mine");
  // The target is relative and therefore read from the folder that holds the link. As the link
  // leads to "sub/inner", the system takes "link/.." to be "sub", and "link/../a.log" is
  // "sub/a.log" and not "a.log".
  std::filesystem::create_directory_symlink("sub/inner", folder.File("link"));
  // Needs old.log to exist. Both names then stand for one file, which no comparison of the paths
  // as text could show.
  std::filesystem::create_hard_link(folder.File("sub/old.log"), folder.File("hard.log"));
}

TEST_P(CliArgumentTest, IsAUsageErrorThatTouchesNoFile) {
  TempFolder folder;
  MakeLinkedFolders(folder);
  // Holds the linked folders but no image.bin: the cases name one that isn't there, so the mistake
  // must be reported before the image is read.
  const std::vector<std::string> namesBefore = folder.Names();

  const ProcessResult result = Cli(InFolder(GetParam().args, folder));
  EXPECT_EQ(result.exitCode, 2);
  // rfind with position 0 matches at the very start or not at all, so this asks whether the text
  // begins with the message followed by the usage. The usage itself may change without touching
  // the cases.
  EXPECT_EQ(result.err.rfind("yaro-cli: " + GetParam().message + "\n\nAufruf:\n", 0), 0u)
      << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(folder.Names(), namesBefore);
  // Read through the first of the two hard-linked names, this also shows whether something was
  // written by way of hard.log.
  EXPECT_EQ(testing::ReadText(folder.File("sub/old.log")), "mine");
}

std::vector<std::string> Download(std::vector<std::string> more) {
  // The port names a path that the test doesn't create, so a program that went on to the transfer
  // would fail in another way than with a usage error. As --port is already in the list, the case
  // PortTwice adds just one more.
  std::vector<std::string> args = {"download", "--port", "{dir}/ttyNONE"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::vector<std::string> Info(std::vector<std::string> more) {
  std::vector<std::string> args = {"info", "{dir}/image.bin"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The messages name the two options in a fixed order, whichever was given first: the cases put
// --log before --dump, and the text still begins with --dump.
const std::string kSameFile = "--dump und --log nennen dieselbe Datei";
const std::string kUddfIsTheLog = "--log und --uddf nennen dieselbe Datei";
const std::string kDumpIsTheUddf = "--dump und --uddf nennen dieselbe Datei";

// Gives neither --log nor --uddf, so a case has to add at least one of them unless their absence
// is what it tests.
std::vector<std::string> Convert(std::vector<std::string> more) {
  std::vector<std::string> args = {"convert", "{dir}/image.bin"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}
// One message for every refused separator. A digit is refused because the depth could no longer be
// read: with 5, 12,05m would turn into 12505m.
const std::string kSeparator =
    "--decimal-separator erwartet genau ein Zeichen, keine Ziffer, keinen Zeilenumbruch und kein "
    "Steuerzeichen";

// For text that doesn't have the form: each field needs its full number of digits, without sign or
// blank, and nothing may follow. So 2000-6-15 fails here although the date exists.
std::string NotATime(const std::string& text) {
  return "--transfer-time erwartet \"JJJJ-MM-TT HH:MM:SS\", nicht \"" + text + "\"";
}

// For text in the right form that names no real moment, such as month 13 or second 60. 1900-02-29
// belongs here, as 1900 can be divided by 100 but not by 400; 2000-02-29 is accepted in a later
// test.
std::string NoSuchTime(const std::string& text) {
  return "--transfer-time \"" + text + "\" ist kein gültiger Zeitpunkt";
}

// For values that are not a plain number in ASCII digits or don't fit an int, such as 99999999999.
// A number like 0 or 4 gets past this check and is refused later, against the list, with exit code
// 1.
std::string NotADive(const std::string& text) {
  return "--merge erwartet eine Tauchgangsnummer, nicht \"" + text + "\"";
}

// Takes the whole message, since a wrong time can be answered by NotATime or by NoSuchTime and
// each case says which.
ArgumentCase Time(const char* name, const std::string& text, const std::string& message) {
  return {name, Info({"--transfer-time", text}), message};
}

// The text may be more than one byte, as one character is counted in UTF-8 and not in bytes. The
// cases therefore include sequences that only look like a character, such as the two-byte spelling
// of the comma, which UTF-8 forbids.
ArgumentCase Separator(const char* name, const std::string& text) {
  return {name, Info({"--decimal-separator", text}), kSeparator};
}

// Gives a valid --log, so that the merge number is the one mistake in the command line.
ArgumentCase Merge(const char* name, const std::string& text) {
  return {name,
          {"convert", "{dir}/image.bin", "--log", "{dir}/a.log", "--merge", text},
          NotADive(text)};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliArgumentTest,
    ::testing::Values(
        ArgumentCase{"DumpIsTheLog", Download({"--log", "{dir}/a.log", "--dump", "{dir}/a.log"}),
                     kSameFile},
        ArgumentCase{"DumpIsTheLogWithDotSegments",
                     Download({"--log", "{dir}/a.log", "--dump", "{dir}/sub/.././a.log"}),
                     kSameFile},
        ArgumentCase{"DumpIsTheLogWithDoubledSlashes",
                     Download({"--log", "{dir}/sub/a.log", "--dump", "{dir}//sub//a.log"}),
                     kSameFile},
        ArgumentCase{"DumpIsTheLogThroughALinkedFolder",
                     Download({"--log", "{dir}/sub/inner/a.log", "--dump", "{dir}/link/a.log"}),
                     kSameFile},
        // ".." after a link leads out of the folder the link points to, not back beside the link.
        ArgumentCase{"DumpIsTheLogBehindALinkAndDotDot",
                     Download({"--log", "{dir}/sub/a.log", "--dump", "{dir}/link/../a.log"}),
                     kSameFile},
        ArgumentCase{"DumpIsAHardLinkOfTheLog",
                     Download({"--log", "{dir}/sub/old.log", "--dump", "{dir}/hard.log"}),
                     kSameFile},
        ArgumentCase{"EmptyDump", Download({"--log", "{dir}/a.log", "--dump", ""}),
                     "--dump erwartet einen Dateinamen"},
        ArgumentCase{"ConvertWithoutAFile", Convert({"--merge", "2"}),
                     "--log OUT.log oder --uddf OUT.uddf fehlt"},
        ArgumentCase{"DownloadWithoutAFile", Download({"--dump", "{dir}/image.bin"}),
                     "--log OUT.log oder --uddf OUT.uddf fehlt"},
        ArgumentCase{"UddfIsTheLog", Convert({"--log", "{dir}/a.log", "--uddf", "{dir}/a.log"}),
                     kUddfIsTheLog},
        ArgumentCase{"UddfIsTheLogThroughALinkedFolder",
                     Convert({"--log", "{dir}/sub/inner/a", "--uddf", "{dir}/link/a"}),
                     kUddfIsTheLog},
        ArgumentCase{"UddfIsAHardLinkOfTheLog",
                     Convert({"--log", "{dir}/sub/old.log", "--uddf", "{dir}/hard.log"}),
                     kUddfIsTheLog},
        ArgumentCase{"DownloadsUddfIsTheLog",
                     Download({"--log", "{dir}/a.log", "--uddf", "{dir}/sub/../a.log"}),
                     kUddfIsTheLog},
        ArgumentCase{"DumpIsTheUddf",
                     Download({"--uddf", "{dir}/a.uddf", "--dump", "{dir}//a.uddf"}),
                     kDumpIsTheUddf},
        ArgumentCase{"EmptyUddf", Convert({"--log", "{dir}/a.log", "--uddf", ""}),
                     "--uddf erwartet einen Dateinamen"},
        ArgumentCase{"UddfTwice", Convert({"--uddf", "{dir}/1.uddf", "--uddf", "{dir}/2.uddf"}),
                     "--uddf ist mehrfach angegeben"},
        ArgumentCase{"InfoWritesNoUddf", Info({"--uddf", "{dir}/a.uddf"}),
                     "Unbekannte Option \"--uddf\""},
        ArgumentCase{
            "DumpTwice",
            Download({"--log", "{dir}/a.log", "--dump", "{dir}/1.bin", "--dump", "{dir}/2.bin"}),
            "--dump ist mehrfach angegeben"},
        ArgumentCase{"PortTwice", Download({"--port", "{dir}/ttyTWO", "--log", "{dir}/a.log"}),
                     "--port ist mehrfach angegeben"},
        ArgumentCase{"LogTwice",
                     {"convert", "{dir}/image.bin", "--log", "{dir}/a.log", "--log", "{dir}/b.log"},
                     "--log ist mehrfach angegeben"},
        ArgumentCase{"TransferTimeTwice",
                     Info({"--transfer-time", "2000-06-15 14:30:20", "--transfer-time",
                           "2000-06-15 14:30:21"}),
                     "--transfer-time ist mehrfach angegeben"},
        ArgumentCase{"DecimalSeparatorTwice",
                     Info({"--decimal-separator", ",", "--decimal-separator", "."}),
                     "--decimal-separator ist mehrfach angegeben"},
        Separator("SeparatorEmpty", ""), Separator("SeparatorOfTwoCharacters", ",,"),
        Separator("SeparatorOfTwoUtf8Characters", "\xC2\xB7\xC2\xB7"),
        Separator("SeparatorLineFeed", "\n"), Separator("SeparatorCarriageReturn", "\r"),
        Separator("SeparatorTab", "\t"), Separator("SeparatorEscape", "\x1B"),
        Separator("SeparatorDelete", "\x7F"), Separator("SeparatorNextLine", "\xC2\x85"),
        Separator("SeparatorLineSeparator", "\xE2\x80\xA8"), Separator("SeparatorDigit", "5"),
        Separator("SeparatorNotUtf8", "\xE9"), Separator("SeparatorOverlongComma", "\xC0\xAC"),
        Separator("SeparatorCutShort", "\xE2\x80"), Separator("SeparatorSurrogate", "\xED\xA0\x80"),
        Separator("SeparatorLastSurrogate", "\xED\xBF\xBF"),
        Separator("SeparatorNoncharacterFFFE", "\xEF\xBF\xBE"),
        Separator("SeparatorNoncharacterFFFF", "\xEF\xBF\xBF"),
        Time("TimeWithASignedYear", "+026-06-15 14:30:20", NotATime("+026-06-15 14:30:20")),
        Time("TimeWithABlankInAField", "2000- 6-15 14:30:20", NotATime("2000- 6-15 14:30:20")),
        Time("TimeWithAOneDigitMonth", "2000-6-15 14:30:20", NotATime("2000-6-15 14:30:20")),
        Time("TimeWithASignedSecond", "2000-06-15 14:30:+2", NotATime("2000-06-15 14:30:+2")),
        Time("TimeWithANegativeHour", "2000-06-15 -1:30:20", NotATime("2000-06-15 -1:30:20")),
        Time("TimeWithATwoDigitYear", "00-06-15 14:30:20", NotATime("00-06-15 14:30:20")),
        Time("TimeWithATrailingBlank", "2000-06-15 14:30:20 ", NotATime("2000-06-15 14:30:20 ")),
        Time("TimeWithAT", "2000-06-15T14:30:20", NotATime("2000-06-15T14:30:20")),
        Time("TimeWithoutSeconds", "2000-06-15 14:30", NotATime("2000-06-15 14:30")),
        Time("Month00", "2000-00-15 14:30:20", NoSuchTime("2000-00-15 14:30:20")),
        Time("Month13", "2000-13-15 14:30:20", NoSuchTime("2000-13-15 14:30:20")),
        Time("Day00", "2000-06-00 14:30:20", NoSuchTime("2000-06-00 14:30:20")),
        Time("April31", "2000-04-31 14:30:20", NoSuchTime("2000-04-31 14:30:20")),
        Time("February29InACommonYear", "1900-02-29 14:30:20", NoSuchTime("1900-02-29 14:30:20")),
        Time("Hour24", "2000-06-15 24:00:00", NoSuchTime("2000-06-15 24:00:00")),
        Time("Minute60", "2000-06-15 14:60:20", NoSuchTime("2000-06-15 14:60:20")),
        Time("Second60", "2000-06-15 14:30:60", NoSuchTime("2000-06-15 14:30:60")),
        Merge("MergeWithALeadingBlank", " 5"), Merge("MergeWithATrailingBlank", "5 "),
        Merge("MergeWithAPlus", "+5"), Merge("MergeNegative", "-5"), Merge("MergeEmpty", ""),
        Merge("MergeInHex", "0x5"), Merge("MergeBeyondInt", "99999999999"),
        Merge("MergeArabicIndicDigit", "\xD9\xA5")),
    [](const auto& info) { return std::string(info.param.name); });

// The same paths given relative to the working folder, which is the test's folder, or mixed with
// absolute ones: two spellings of one file that does not exist yet are one file as well.
class CliRelativeSameFileTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(CliRelativeSameFileTest, IsAUsageErrorThatTouchesNoFile) {
  TempFolder folder;
  MakeLinkedFolders(folder);
  const std::vector<std::string> namesBefore = folder.Names();

  testing::ChildOptions options;
  // Made before the hook, which holds its own copy and has nothing left to do but change the
  // folder.
  const std::string workingFolder = folder.path().string();
  // Changes the folder of the started process alone. Doing it in the test's own process would move
  // the working folder for every test that runs after it.
  options.beforeExec = [workingFolder] {
    // On failure the child ends with 127, which can't be taken for the expected 2. _exit leaves
    // out the exit handlers and the flushing of buffers that the child has inherited from the test
    // process.
    if (::chdir(workingFolder.c_str()) != 0) {
      ::_exit(127);
    }
  };
  // Paths relative to the working folder stay as they are; "{dir}" is still filled in for the
  // cases that mix an absolute path with a relative one.
  const ProcessResult result =
      testing::ChildProcess(YARO_CLI_PATH, InFolder(GetParam().args, folder), options).Finish();
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err.rfind("yaro-cli: " + GetParam().message + "\n\nAufruf:\n", 0), 0u)
      << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(folder.Names(), namesBefore);
  EXPECT_EQ(testing::ReadText(folder.File("sub/old.log")), "mine");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliRelativeSameFileTest,
    ::testing::Values(
        ArgumentCase{"DumpIsTheLogWithDotSlash",
                     {"download", "--port", "ttyNONE", "--log", "a.log", "--dump", "./a.log"},
                     kSameFile},
        ArgumentCase{"UddfIsTheLogWithDotSlash",
                     {"convert", "image.bin", "--log", "a.log", "--uddf", "./a.log"},
                     kUddfIsTheLog},
        ArgumentCase{"UddfIsTheLogGivenAbsolute",
                     {"convert", "image.bin", "--log", "a.log", "--uddf", "{dir}/a.log"},
                     kUddfIsTheLog},
        ArgumentCase{
            "DumpIsTheLogGivenAbsoluteWithDotSegments",
            {"download", "--port", "ttyNONE", "--log", "{dir}/sub/../a.log", "--dump", "a.log"},
            kSameFile},
        ArgumentCase{
            "DumpIsTheUddfWithDotDot",
            {"download", "--port", "ttyNONE", "--uddf", "sub/../a.uddf", "--dump", "a.uddf"},
            kDumpIsTheUddf},
        ArgumentCase{
            "DumpIsTheLogThroughALinkedFolder",
            {"download", "--port", "ttyNONE", "--log", "sub/inner/a.log", "--dump", "link/a.log"},
            kSameFile},
        ArgumentCase{
            "DumpIsTheLogBehindALinkAndDotDot",
            {"download", "--port", "ttyNONE", "--log", "sub/a.log", "--dump", "link/../a.log"},
            kSameFile},
        ArgumentCase{"UddfIsAHardLinkOfTheLog",
                     {"convert", "image.bin", "--log", "sub/old.log", "--uddf", "hard.log"},
                     kUddfIsTheLog}),
    [](const auto& info) { return std::string(info.param.name); });

// After the list, a line for each file written, in the order written; info writes none.
struct ClosingCase {
  const char* name;
  const char* command;
  // Pairs of an option and a file name. In the case Both the UDDF file is asked for first, yet the
  // line for the logbook is expected first: the program sets the order, not the command line.
  std::vector<std::string> outputs;  // --log and --uddf with a name in the test's folder
  std::vector<std::string> lines;    // "{dir}" stands for the test's folder
};

class CliClosingLinesTest : public ::testing::TestWithParam<ClosingCase> {};

TEST_P(CliClosingLinesTest, NameEachFileWritten) {
  const ClosingCase& c = GetParam();
  TempFolder folder;
  std::vector<std::string> args = {c.command, WriteImage(folder, tools::BuildImage(Trip()))};
  // Written as i + 1 < size so that an empty list ends the loop at once; size() - 1 would wrap
  // around to a huge number for the info case.
  for (std::size_t i = 0; i + 1 < c.outputs.size(); i += 2) {
    args.insert(args.end(), {c.outputs[i], folder.File(c.outputs[i + 1])});
  }
  const ProcessResult result = Cli(Args(args));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // The end of the list is part of the comparison, so no other line can slip in between the list
  // and the closing lines. For info, which has no closing lines, the output must end with the
  // dashes.
  const std::string list =
      "01  15.06.2000  08:57  28,30m   45min  02:30\n"
      "---------------------------------------------\n";
  std::string closing;
  for (const std::string& line : c.lines) {
    closing += line + "\n";
  }
  // InFolder works on a list, so the text goes in as its single element and is taken out again.
  const std::string tail = InFolder({list + closing}, folder).front();
  // Guards the subtraction below: with an output shorter than the tail it would wrap around, and
  // substr would throw instead of showing what was printed.
  ASSERT_GE(result.out.size(), tail.size()) << result.out;
  EXPECT_EQ(result.out.substr(result.out.size() - tail.size()), tail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliClosingLinesTest,
    ::testing::Values(ClosingCase{"Logbook",
                                  "convert",
                                  {"--log", "a.log"},
                                  {"Das Logbuch {dir}/a.log wurde geschrieben."}},
                      ClosingCase{"UddfFile",
                                  "convert",
                                  {"--uddf", "a.uddf"},
                                  {"Die UDDF-Datei {dir}/a.uddf wurde geschrieben."}},
                      ClosingCase{"Both",
                                  "convert",
                                  {"--uddf", "a.uddf", "--log", "a.log"},
                                  {"Das Logbuch {dir}/a.log wurde geschrieben.",
                                   "Die UDDF-Datei {dir}/a.uddf wurde geschrieben."}},
                      ClosingCase{"InfoWritesNone", "info", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AcceptedCase {
  const char* name;
  std::vector<std::string> args;
  // Where escaped bytes stand before the 05m, the literals in the cases are split in two. A
  // hexadecimal escape goes on as long as hexadecimal digits follow, so "\xB705m" would be read as
  // one escape and not as a byte and the text 05m.
  std::string line;  // the newest dive's line
};

class CliAcceptedArgumentTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(CliAcceptedArgumentTest, ShowsTheList) {
  TempFolder folder;
  // Not passed through Args, because each case brings its own transfer time and separator and the
  // program refuses them when doubled.
  std::vector<std::string> args = {"info", WriteImage(folder, tools::BuildImage(Trip()))};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const ProcessResult result = Cli(args);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // A separator of several bytes must come out unchanged between 12 and 05m, with the two blanks
  // before the depth and the three after it as they are for a comma.
  EXPECT_NE(result.out.find(GetParam().line), std::string::npos) << result.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliAcceptedArgumentTest,
    ::testing::Values(
        AcceptedCase{"LeapDayAtTheLastSecond",
                     {"--transfer-time", "2000-02-29 23:59:59", "--decimal-separator", ","},
                     "System Datum: 29.02.2000  23:59\n"},
        AcceptedCase{"MiddleDotOfTwoBytes",
                     {"--transfer-time", "2000-06-15 14:30:20", "--decimal-separator", "\xC2\xB7"},
                     "13:16  12\xC2\xB7"
                     "05m   31min"},
        // The last character below U+FFFE and one beyond the 16-bit range: XML takes both.
        AcceptedCase{
            "ReplacementCharacter",
            {"--transfer-time", "2000-06-15 14:30:20", "--decimal-separator", "\xEF\xBF\xBD"},
            "13:16  12\xEF\xBF\xBD"
            "05m   31min"},
        AcceptedCase{
            "DropletBeyondSixteenBits",
            {"--transfer-time", "2000-06-15 14:30:20", "--decimal-separator", "\xF0\x9F\x92\xA7"},
            "13:16  12\xF0\x9F\x92\xA7"
            "05m   31min"},
        AcceptedCase{"ArabicDecimalSeparator",
                     {"--transfer-time", "2000-06-15 14:30:20", "--decimal-separator", "\xD9\xAB"},
                     "13:16  12\xD9\xAB"
                     "05m   31min"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
