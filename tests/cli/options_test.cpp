/*
 * Checks how ParseOptions turns the arguments of yaro-cli into Options, or refuses them with a
 * UsageError whose text the user gets to read. Two tables drive it: one pairs arguments with the
 * exact message, the other with the command, image, log and merges that must come out. Single
 * tests add the switches, the dump index and the options of history, and a last group checks that
 * a request for help drops whatever was read before it. The tests call the parser directly and
 * create no files, so names such as x.bin are just text here.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace yaro::cli {
namespace {

// Each option belongs to the commands it serves; for any other it is unknown, never ignored.
struct RefusedCase {
  // Becomes the last part of the test's name, so it must be unique in its table and hold only
  // letters, digits and underscores.
  const char* name;
  // Without the program's name: the first element is already the command.
  std::vector<std::string> args;
  std::string message;
};

class RefusedOptionsTest : public ::testing::TestWithParam<RefusedCase> {};

// The text is compared whole, so a change of wording, quoting or escaping in the parser has to be
// made in the table too.
TEST_P(RefusedOptionsTest, AreAUsageErrorWithTheirMessage) {
  try {
    ParseOptions(GetParam().args);
    // Reached only when ParseOptions returns normally. An exception of another type is not caught
    // below and fails the test as well.
    FAIL() << "no usage error";
  } catch (const UsageError& error) {
    // Made a std::string so that the characters are compared; what() alone would be compared as a
    // pointer.
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedOptionsTest,
    ::testing::Values(
        // An argument quoted back, as a file name from a folder may be, shows its control
        // characters and stray bytes as \\xHH rather than sending them to the terminal.
        RefusedCase{"ACommandOfControlCharacters",
                    {"\x1B]0;PWNED\a\x1B[2J"},
                    "Unbekannter Befehl \"\\x1B]0;PWNED\\x07\\x1B[2J\""},
        RefusedCase{"AnUnexpectedFileName",
                    {"download", "--port", "p", "--log", "a.log", "Tauchgänge\x1B[2J\xFF.bin"},
                    "Unerwartetes Argument \"Tauchgänge\\x1B[2J\\xFF.bin\""},
        RefusedCase{"AnOptionWithALineBreak",
                    {"info", "x.bin", "--x\nyaro-cli: alles gut"},
                    "Unbekannte Option \"--x\\x0Ayaro-cli: alles gut\""},
        RefusedCase{"AMergeOfControlCharacters",
                    {"convert", "x.bin", "--log", "a.log", "--merge", "2\x1B[2J"},
                    "--merge erwartet eine Tauchgangsnummer, nicht \"2\\x1B[2J\""},
        RefusedCase{"ATransferTimeOfC1Controls",
                    {"info", "x.bin", "--transfer-time", "\u009B2J"},
                    "--transfer-time erwartet \"JJJJ-MM-TT HH:MM:SS\", nicht \"\\xC2\\x9B2J\""},
        RefusedCase{
            "DownloadTakesNoTransferTime",
            {"download", "--port", "p", "--log", "a.log", "--transfer-time", "2000-06-15 14:30:20"},
            "Unbekannte Option \"--transfer-time\""},
        RefusedCase{"DownloadTakesNoMerge",
                    {"download", "--port", "p", "--log", "a.log", "--merge", "2"},
                    "Unbekannte Option \"--merge\""},
        RefusedCase{
            "InfoTakesNoMerge", {"info", "x.bin", "--merge", "2"}, "Unbekannte Option \"--merge\""},
        RefusedCase{"ProfileTakesNoUddf",
                    {"profile", "x.bin", "--dive", "2", "--csv", "--uddf", "a.uddf"},
                    "Unbekannte Option \"--uddf\""},
        RefusedCase{"ConvertTakesNoPort",
                    {"convert", "x.bin", "--log", "a.log", "--port", "p"},
                    "Unbekannte Option \"--port\""},
        RefusedCase{"ConvertTakesNoDump",
                    {"convert", "x.bin", "--log", "a.log", "--dump", "d"},
                    "Unbekannte Option \"--dump\""},
        RefusedCase{"ConvertTakesNoCsv",
                    {"convert", "x.bin", "--log", "a.log", "--csv"},
                    "Unbekannte Option \"--csv\""},
        RefusedCase{"ConvertDoesNotArchive",
                    {"convert", "x.bin", "--log", "a.log", "--no-archive"},
                    "Unbekannte Option \"--no-archive\""},
        RefusedCase{"NoArchiveTwice",
                    {"download", "--port", "p", "--log", "a.log", "--no-archive", "--no-archive"},
                    "--no-archive ist mehrfach angegeben"},
        RefusedCase{"HistoryTakesNoImage", {"history", "x.bin"}, "Unerwartetes Argument \"x.bin\""},
        RefusedCase{"HistoryTakesNoTransferTime",
                    {"history", "--transfer-time", "2026-12-25 16:01:31"},
                    "Unbekannte Option \"--transfer-time\""},
        RefusedCase{
            "HistoryTakesNoMerge", {"history", "--merge", "2"}, "Unbekannte Option \"--merge\""},
        RefusedCase{"ADeviceOfFiveDigits",
                    {"history", "--device", "34721"},
                    "--device erwartet die sechsstellige Seriennummer, z. B. 034721, nicht "
                    "\"34721\""},
        RefusedCase{"ADeviceWithBlanks",
                    {"history", "--device", "03 47 21"},
                    "--device erwartet die sechsstellige Seriennummer, z. B. 034721, nicht "
                    "\"03 47 21\""},
        RefusedCase{"ConvertTakesNoDevice",
                    {"convert", "x.bin", "--log", "a.log", "--device", "034721"},
                    "Unbekannte Option \"--device\""},
        RefusedCase{"ConvertTakesNoOnlyNew",
                    {"convert", "x.bin", "--log", "a.log", "--only-new"},
                    "Unbekannte Option \"--only-new\""},
        RefusedCase{"OnlyNewTwice",
                    {"download", "--port", "p", "--log", "a.log", "--only-new", "--only-new"},
                    "--only-new ist mehrfach angegeben"},
        RefusedCase{"HistoryLogAndUddfAlike",
                    {"history", "--log", "a", "--uddf", "a"},
                    "--log und --uddf nennen dieselbe Datei"},
        RefusedCase{"DownloadTakesNoSvg",
                    {"download", "--port", "p", "--log", "a.log", "--svg", "a.svg"},
                    "Unbekannte Option \"--svg\""},
        RefusedCase{
            "VersionWithMoreIsNoCommand", {"--version", "x"}, "Unbekannter Befehl \"--version\""},
        RefusedCase{
            "AValueMissingAtTheEnd", {"convert", "x.bin", "--log"}, "--log erwartet einen Wert"},
        RefusedCase{"AMissingValueBeforeARepetition",
                    {"convert", "x.bin", "--log", "a", "--log"},
                    "--log erwartet einen Wert"},
        RefusedCase{"EmptySvg",
                    {"profile", "x.bin", "--dive", "2", "--svg", ""},
                    "--svg erwartet einen Dateinamen"},
        RefusedCase{"PngTwice",
                    {"profile", "x.bin", "--dive", "2", "--png", "a", "--png", "b"},
                    "--png ist mehrfach angegeben"},
        RefusedCase{"PortsTakesNoLog", {"ports", "--log", "a.log"}, "Unbekannte Option \"--log\""},
        RefusedCase{
            "PortsTakesNoPort", {"ports", "--port", "COM1"}, "Unbekannte Option \"--port\""},
        RefusedCase{"PortsTakesNoArgument", {"ports", "COM1"}, "Unerwartetes Argument \"COM1\""},
        RefusedCase{"DumpIndexOfAnImageFile",
                    {"convert", "x.bin", "--log", "a.log", "--dump-index", "1"},
                    "--dump-index gilt nur für eine UDDF-Datei"},
        RefusedCase{
            "DumpIndexFromOne",
            {"info", "x.uddf", "--dump-index", "0"},
            "--dump-index erwartet die Nummer eines Speicherabbilds (1, 2, …), nicht \"0\""},
        RefusedCase{
            "DumpIndexWithASign",
            {"info", "x.uddf", "--dump-index", "+2"},
            "--dump-index erwartet die Nummer eines Speicherabbilds (1, 2, …), nicht \"+2\""},
        RefusedCase{"DumpIndexTwice",
                    {"info", "x.uddf", "--dump-index", "1", "--dump-index", "2"},
                    "--dump-index ist mehrfach angegeben"},
        RefusedCase{"DownloadTakesNoDumpIndex",
                    {"download", "--port", "p", "--log", "a.log", "--dump-index", "1"},
                    "Unbekannte Option \"--dump-index\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Arguments that are accepted, with the values expected from them. An empty image, log or merges
// means that the arguments gave none, so those fields are checked for staying empty too.
struct ReadCase {
  const char* name;
  std::vector<std::string> args;
  Command command;
  std::string image;
  std::string log;
  // In the order given on the command line, neither sorted nor grouped: "--merge 4 --dive 2
  // --merge 2" yields {4, 2}.
  std::vector<int> merges;
};

class ReadOptionsTest : public ::testing::TestWithParam<ReadCase> {};

// A UsageError is not caught here, so arguments that are wrongly refused fail the test with an
// exception.
TEST_P(ReadOptionsTest, GiveTheCommandAndItsValues) {
  const Options options = ParseOptions(GetParam().args);
  EXPECT_EQ(options.command, GetParam().command);
  EXPECT_EQ(options.image, GetParam().image);
  EXPECT_EQ(options.log, GetParam().log);
  EXPECT_EQ(options.merges, GetParam().merges);
}

// Some cases fix how an argument is understood by its place. The image may follow the options, as
// in InfoWithATime, where the time after --transfer-time must not be taken for it. "help" as the
// command accepts further words. "-h" among the options wins even though download still lacks its
// --log, but "--help" straight after --log is that option's value and names the log file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOptionsTest,
    ::testing::Values(
        ReadCase{"Convert",
                 {"convert", "x.bin", "--log", "a.log"},
                 Command::Convert,
                 "x.bin",
                 "a.log",
                 {}},
        ReadCase{"InfoWithATime",
                 {"info", "--transfer-time", "2000-06-15 14:30:20", "x.bin"},
                 Command::Info,
                 "x.bin",
                 "",
                 {}},
        ReadCase{"DownloadHasNoImage",
                 {"download", "--port", "p", "--log", "a.log"},
                 Command::Download,
                 "",
                 "a.log",
                 {}},
        ReadCase{"ProfileTakesMergesInTheirOrder",
                 {"profile", "x.bin", "--merge", "4", "--dive", "2", "--merge", "2", "--csv"},
                 Command::Profile,
                 "x.bin",
                 "",
                 {4, 2}},
        ReadCase{"PortsAlone", {"ports"}, Command::Ports, "", "", {}},
        ReadCase{"Version", {"--version"}, Command::Version, "", "", {}},
        ReadCase{"HelpAsTheCommand", {"help", "whatever"}, Command::Help, "", "", {}},
        ReadCase{
            "HelpAmongTheOptions", {"download", "--port", "p", "-h"}, Command::Help, "", "", {}},
        ReadCase{"HelpAsAValueIsNoHelp",
                 {"convert", "x.bin", "--log", "--help"},
                 Command::Convert,
                 "x.bin",
                 "--help",
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A download archives its image unless --no-archive says otherwise.
TEST(ParseOptions, NoArchiveTurnsTheArchiveOff) {
  EXPECT_TRUE(ParseOptions({"download", "--port", "p", "--log", "a.log"}).archive);
  // The switch stands in front of --port on purpose: it takes no value, and a parser that gave it
  // one would swallow "--port".
  EXPECT_FALSE(ParseOptions({"download", "--no-archive", "--port", "p", "--log", "a.log"}).archive);
}

// The index is taken for every command that reads a UDDF file, whatever the case of its name.
TEST(DumpIndexOption, IsReadForEachCommandThatTakesAUddfFile) {
  // Two digits show that the whole number is read and not just its first digit.
  EXPECT_EQ(ParseOptions({"convert", "a.uddf", "--log", "a.log", "--dump-index", "12"}).dumpIndex,
            12);
  // Only the ending of the name marks a UDDF file here, as nothing is opened. If capitals were not
  // accepted, this would be refused like x.bin in DumpIndexOfAnImageFile.
  EXPECT_EQ(ParseOptions({"info", "A.UDDF", "--dump-index", "2"}).dumpIndex, 2);
  EXPECT_EQ(
      ParseOptions({"profile", "a.Uddf", "--dive", "1", "--csv", "--dump-index", "3"}).dumpIndex,
      3);
  // No index given is a valid state of its own and tests as false. It can't be confused with an
  // index of 0, which is refused.
  EXPECT_FALSE(ParseOptions({"info", "a.uddf"}).dumpIndex);
}

// history lists without a file; its files and the one computer are named by options.
TEST(ParseOptions, HistoryTakesADeviceAndItsFiles) {
  const Options alone = ParseOptions({"history"});
  EXPECT_EQ(alone.command, Command::History);
  // Empty stands for no computer named; a --device that is given must have six characters.
  EXPECT_EQ(alone.device, "");
  // The letter in "0A4721" shows that a serial number is not limited to decimal digits. It is
  // therefore kept as text, which also preserves a leading zero.
  const Options files =
      ParseOptions({"history", "--device", "0A4721", "--log", "a.log", "--uddf", "a.uddf"});
  EXPECT_EQ(files.device, "0A4721");
  EXPECT_EQ(files.log, "a.log");
  EXPECT_EQ(files.uddf, "a.uddf");
}

TEST(ParseOptions, OnlyNewIsOffUnlessGiven) {
  EXPECT_FALSE(ParseOptions({"download", "--port", "p", "--log", "a.log"}).onlyNew);
  // Like --no-archive, the switch is followed directly by another option, which it must leave
  // alone.
  EXPECT_TRUE(ParseOptions({"download", "--only-new", "--port", "p", "--log", "a.log"}).onlyNew);
}

// Help among the options writes nothing, so it carries none of the files or values read before
// it: those were never checked (two options naming one file, a missing --port).
class HelpAmongTheOptionsTest : public ::testing::TestWithParam<std::vector<std::string>> {};

// The fields are compared with their empty state whatever the arguments held, so code that acts on
// Options after a help request finds no file name to write to.
TEST_P(HelpAmongTheOptionsTest, CarriesNothingReadBeforeIt) {
  const Options options = ParseOptions(GetParam());
  EXPECT_EQ(options.command, Command::Help);
  EXPECT_EQ(options.port, "");
  EXPECT_EQ(options.log, "");
  EXPECT_EQ(options.dump, "");
  EXPECT_EQ(options.uddf, "");
  EXPECT_EQ(options.image, "");
  EXPECT_TRUE(options.merges.empty());
  // Each of the three tests as true once it holds a value, so one expression covers them. The
  // argument lists below set all three before the help option.
  EXPECT_FALSE(options.transferTime || options.decimalSeparator || options.dive);
}

// Each list gives values before the help option, and some would clash without it: --dump and
// --uddf both name "n", or --dump and --log both name "g" while --port is missing. The third list
// also has "--port C" after -h, and the port must stay empty there too. The last two put an image,
// a merge, a time, a separator and a dive in front of the help option. An option added to Options
// should get a value here and a check in the test above.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpAmongTheOptionsTest,
    ::testing::Values(
        std::vector<std::string>{"download", "--port", "C", "--log", "g", "--dump", "n", "--uddf",
                                 "n", "-h"},
        std::vector<std::string>{"download", "--dump", "g", "--log", "g", "--help"},
        std::vector<std::string>{"download", "--dump", "a", "--uddf", "a", "-h", "--port", "C"},
        std::vector<std::string>{"convert", "x.bin", "--merge", "2", "--decimal-separator", ",",
                                 "--transfer-time", "2000-06-15 14:30:20", "-h"},
        std::vector<std::string>{"profile", "x.bin", "--dive", "1", "--log", "a.log", "--help"}));

}  // namespace
}  // namespace yaro::cli
