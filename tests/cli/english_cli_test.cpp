// yaro-cli in English, run as the built program: the language from the system or --language, and
// the key paths once more in English. With no language set the whole suite sees the German.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "image/image_check.h"
#include "image/image_layout.h"
#include "image/memory_image.h"
#include "support/child_process.h"
#include "support/sample_image_file.h"
#include "support/serial_sim.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::ChildOptions;
using testing::ChildProcess;
using testing::Lines;
using testing::ProcessResult;
using testing::SerialSim;
using testing::TempFolder;

// What Qt reads the system's languages from, each set (an empty one counts as not set), so that
// the caller's own settings do not reach the program.
struct SystemLanguage {
  std::string language;  // LANGUAGE
  std::string all;       // LC_ALL
  std::string messages;  // LC_MESSAGES
  std::string lang;      // LANG
};

// Each of the four variables is given a value, empty members included: kEnglishSystem becomes
// "LANGUAGE=en", "LC_ALL=", "LC_MESSAGES=" and "LANG=C.UTF-8". An entry dropped for being empty
// would let the caller's value through.
ChildOptions WithLanguage(const SystemLanguage& system) {
  ChildOptions options;
  options.environment = {"LANGUAGE=" + system.language, "LC_ALL=" + system.all,
                         "LC_MESSAGES=" + system.messages, "LANG=" + system.lang};
  return options;
}

// English comes from LANGUAGE alone here, since a C locale by itself gets the German text, as the
// case CLocale below expects.
const SystemLanguage kEnglishSystem{"en", "", "", "C.UTF-8"};
const SystemLanguage kNoLanguageSet{"", "", "", ""};

// Runs the program to its end, so it fits only runs that need nothing from the test on the way.
// The download tests that must trigger the simulator hold their ChildProcess themselves.
ProcessResult Cli(const std::vector<std::string>& args, const SystemLanguage& system) {
  return ChildProcess(YARO_CLI_PATH, args, WithLanguage(system)).Finish();
}

// A fixed moment of transfer, appended to runs that read an image from a file, so that the
// expected texts do not hang on the machine's clock.
const std::vector<std::string> kTime = {"--transfer-time", "2000-06-15 14:30:20"};

// In characters: UTF-8 continuation bytes take no column.
std::size_t Width(const std::string& line) {
  // A continuation byte has the form 10xxxxxx, so its top two bits give 0x80. "ä" is C3 A4: C3
  // gives 0xC0 and counts, A4 gives 0x80 and does not, which makes one column.
  return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Gives 0 for a text without lines.
std::size_t WidestLine(const std::string& text) {
  std::size_t widest = 0;
  for (const std::string& line : Lines(text)) {
    widest = std::max(widest, Width(line));
  }
  return widest;
}

// The name becomes the end of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores. The same goes for the other case tables.
struct LanguageCase {
  const char* name;
  SystemLanguage system;
  std::vector<std::string> option;  // --language and its value, or nothing
  const char* usageStart;
};

class CliLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(CliLanguageTest, FollowsTheSystemUnlessTheOptionNamesALanguage) {
  // A copy, because the parameter is const. With no option in the case the program gets --help
  // alone, and then only the system's variables can decide.
  std::vector<std::string> args = GetParam().option;
  args.push_back("--help");
  const ProcessResult result = Cli(args, GetParam().system);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The first line is enough to tell the languages apart; the rest of the usage is compared in the
  // test after this one.
  EXPECT_TRUE(result.out.starts_with(GetParam().usageStart)) << result.out;
}

// German is what remains when no listed language has a translation: fr_FR alone ends there, while
// "fr:en" skips French and takes English, the next in the list. MessagesOverLang has the two
// variables disagree, so it shows that LC_MESSAGES goes before LANG.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliLanguageTest,
    ::testing::Values(
        LanguageCase{"NoLanguageSet", kNoLanguageSet, {}, "Aufruf:\n"},
        LanguageCase{"CLocale", {"", "", "", "C"}, {}, "Aufruf:\n"},
        LanguageCase{"GermanSystem", {"", "", "", "de_DE.UTF-8"}, {}, "Aufruf:\n"},
        LanguageCase{"FrenchSystemHasNoTranslation", {"", "", "", "fr_FR.UTF-8"}, {}, "Aufruf:\n"},
        LanguageCase{"AmericanSystem", {"", "", "", "en_US.UTF-8"}, {}, "Usage:\n"},
        LanguageCase{"LanguageVariable", kEnglishSystem, {}, "Usage:\n"},
        LanguageCase{"MessagesOverLang", {"", "", "en_GB.UTF-8", "de_DE.UTF-8"}, {}, "Usage:\n"},
        LanguageCase{"FrenchThenEnglish", {"fr:en", "", "", "fr_FR.UTF-8"}, {}, "Usage:\n"},
        LanguageCase{"OptionEnglishOverAGermanSystem",
                     {"de", "", "", "de_DE.UTF-8"},
                     {"--language", "en"},
                     "Usage:\n"},
        LanguageCase{
            "OptionGermanOverAnEnglishSystem", kEnglishSystem, {"--language", "de"}, "Aufruf:\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliEnglish, TheUsageIsNoWiderThanTheGerman) {
  const ProcessResult english = Cli({"--help"}, kEnglishSystem);
  const ProcessResult german = Cli({"--help"}, kNoLanguageSet);
  ASSERT_EQ(english.exitCode, 0);
  ASSERT_EQ(german.exitCode, 0);
  // Without this, two runs that both answered in the same language would pass the comparisons
  // below.
  EXPECT_NE(english.out, german.out);
  // Measured in characters, so the umlauts of the German text, two bytes each, do not allow the
  // English one extra width.
  EXPECT_LE(WidestLine(english.out), WidestLine(german.out)) << english.out;
  // An option missing from one of the texts, or one that wraps onto a further line, shows up as a
  // different count.
  EXPECT_EQ(Lines(english.out).size(), Lines(german.out).size()) << english.out;
}

struct UsageErrorCase {
  const char* name;
  std::vector<std::string> args;
  // The bare sentence: the test puts "yaro-cli: " before it and expects an empty line and the
  // usage after it.
  const char* message;
};

class CliEnglishUsageErrorTest : public ::testing::TestWithParam<UsageErrorCase> {};

TEST_P(CliEnglishUsageErrorTest, TellsTheErrorThenTheUsage) {
  const ProcessResult result = Cli(GetParam().args, kEnglishSystem);
  // Arguments that are wrong in themselves give 2; the tests below expect 1 where well-formed
  // arguments meet an image, a file or a connection that fails them.
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(
      result.err.starts_with("yaro-cli: " + std::string(GetParam().message) + "\n\nUsage:\n"))
      << result.err;
  EXPECT_EQ(result.out, "");
}

// "a.log" and "./a.log" differ as text but name one file, so comparing the strings would not find
// the clash. "2x" begins with a digit and is still refused, as the whole value has to be a number.
// WrongLanguage is an error although --help is asked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliEnglishUsageErrorTest,
    ::testing::Values(
        UsageErrorCase{"UnknownOption", {"info", "x.bin", "--fast"}, "Unknown option \"--fast\""},
        UsageErrorCase{"TwoPlaceholders",
                       {"convert", "x.bin", "--log", "a.log", "--merge", "2x"},
                       "--merge expects a dive number, not \"2x\""},
        UsageErrorCase{"TheSameFileTwice",
                       {"convert", "x.bin", "--log", "a.log", "--uddf", "./a.log"},
                       "--log and --uddf name the same file"},
        // Told in the system's language, since the two name different ones.
        UsageErrorCase{"LanguageTwice",
                       {"--language", "en", "--language", "de", "ports"},
                       "--language is given more than once"},
        // Told in the system's language, since the option names none.
        UsageErrorCase{"WrongLanguage",
                       {"--language", "fr", "--help"},
                       "Unknown language “fr”: --language knows de and en"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliEnglish, ARefusedMergeSaysWhichAndWhyAndWritesNothing) {
  TempFolder folder;
  // The sample holds 8 dives, so 9 lies outside the list while 2 lies within it. "number 1 of 2"
  // in the message is the place of the refused option among the --merge options, not a dive.
  std::vector<std::string> args = {"convert", testing::SampleImagePath(),
                                   "--log",   folder.File("a.log"),
                                   "--merge", "9",
                                   "--merge", "2"};
  args.insert(args.end(), kTime.begin(), kTime.end());
  const ProcessResult result = Cli(args, kEnglishSystem);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "Dive 9 is not merged with the one before it (--merge 9, number 1 of 2): the list has "
            "only the dives 1 to 8.\n");
  EXPECT_EQ(result.out, "");
  // One refused merge stops the whole run: no logbook with only the other merge made is left
  // behind.
  EXPECT_TRUE(folder.Names().empty());
}

TEST(CliEnglish, ADownloadTellsTheListAndTheFilesInEnglish) {
  TempFolder folder;
  SerialSim sim({"--fast"});
  const std::string log = folder.File("trip.log");
  ChildProcess cli(YARO_CLI_PATH,
                   {"download", "--port", sim.device(), "--log", log, "--decimal-separator", ","},
                   WithLanguage(kEnglishSystem));
  // The simulator must not send before the program has asked for the transfer, so the prompt on
  // stderr is awaited first. If it does not come, the test ends here without triggering.
  ASSERT_TRUE(cli.WaitForErrText("Start the transfer on the Aladin!"));
  sim.Trigger();
  const ProcessResult result = cli.Finish();
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.err.find("    Receiving data from the Aladin!    \n"), std::string::npos)
      << result.err;
  // Only labels are given where the value changes from run to run, such as the two dates. The
  // comma in "08,40m" comes from --decimal-separator and shows that the option also holds in
  // English.
  for (const std::string line :
       {"Aladin date: ", "System date: ", "All dives: ", "Battery: ", "Aladin serial # 03 47 21",
        "Dives: 8\n", "Profiles: ", "No.    Date      Time      Depth  Dive time Interval\n",
        "  08,40m   19min  00:04#\n"}) {
    EXPECT_NE(result.out.find(line), std::string::npos) << line << " in\n" << result.out;
  }
  EXPECT_TRUE(result.out.ends_with("The logbook " + log + " has been written.\n")) << result.out;
  // Cut off before the vowel, so that it finds both "Tauchgang" and "Tauchgänge".
  EXPECT_EQ(result.out.find("Tauchg"), std::string::npos) << result.out;
}

// The lower layers' errors, with the path and the system's reason in them, in English too.
struct EnglishErrorCase {
  const char* name;
  std::vector<std::string> args;  // "FOLDER" stands for the test's folder
  std::string err;                // likewise
};

class CliEnglishErrorTest : public ::testing::TestWithParam<EnglishErrorCase> {};

// The case tables are built before any test has its folder, so the path can only be put in while
// the test runs.
std::string InFolder(std::string text, const std::string& folder) {
  // The search goes on behind the inserted path. If it started over, a path that itself contains
  // "FOLDER" would be replaced without end.
  for (std::size_t at = text.find("FOLDER"); at != std::string::npos;
       at = text.find("FOLDER", at + folder.size())) {
    // 6 is the length of "FOLDER".
    text.replace(at, 6, folder);
  }
  return text;
}

TEST_P(CliEnglishErrorTest, NamesThePathAndTheReasonInEnglish) {
  const EnglishErrorCase& c = GetParam();
  TempFolder folder;
  // These are 6 bytes with the line break, the number that the case AFileThatIsNoImage expects in
  // its message.
  testing::WriteText(folder.File("short.bin"), "hello\n");
  const std::string path = folder.path().string();
  std::vector<std::string> args;
  for (const std::string& arg : c.args) {
    // "SAMPLE" counts only as a whole argument, whereas "FOLDER" is replaced anywhere within one.
    args.push_back(arg == "SAMPLE" ? testing::SampleImagePath() : InFolder(arg, path));
  }
  args.insert(args.end(), kTime.begin(), kTime.end());
  const ProcessResult result = Cli(args, kEnglishSystem);
  EXPECT_EQ(result.exitCode, 1);
  // Compared whole, so any further line on stderr fails the test. The expected text goes through
  // the same replacement, which also covers a message that names the folder twice.
  EXPECT_EQ(result.err, InFolder(c.err, path));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliEnglishErrorTest,
    ::testing::Values(
        EnglishErrorCase{"AMissingImage",
                         {"info", "FOLDER/missing.bin"},
                         "The file FOLDER/missing.bin cannot be read: The file or folder does not "
                         "exist.\n"},
        EnglishErrorCase{"AFolderForTheImage",
                         {"info", "FOLDER"},
                         "The file FOLDER cannot be read: It is a folder, not a regular file.\n"},
        EnglishErrorCase{"AFileThatIsNoImage",
                         {"info", "FOLDER/short.bin"},
                         "The file FOLDER/short.bin is not a memory image: 6 instead of 2051 "
                         "bytes.\n"},
        EnglishErrorCase{"ALogbookInAMissingFolder",
                         {"convert", "SAMPLE", "--log", "FOLDER/gone/a.log"},
                         "Error accessing the file!\nThe file FOLDER/gone/a.log cannot be "
                         "created: The folder FOLDER/gone does not exist.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that is there already, before the port is opened.
TEST(CliEnglish, ADownloadRefusesAnExistingLogbookInEnglish) {
  TempFolder folder;
  const std::string log = folder.File("trip.log");
  testing::WriteText(log, "kept");
  const ProcessResult result =
      Cli({"download", "--port", "/dev/null", "--log", log}, kEnglishSystem);
  EXPECT_EQ(result.exitCode, 1);
  // Compared whole: a prompt for the transfer or a complaint about /dev/null as a port would show
  // here, which proves that the file is checked first.
  EXPECT_EQ(result.err, "Error: file exists!\nThe file " + log + " is not replaced.\n");
}

// A line that breaks off in the middle of the image, as an adapter pulled too early.
TEST(CliEnglish, ALostConnectionIsToldInEnglish) {
  TempFolder folder;
  SerialSim sim({"--fast", "--hangup-after", "700"});
  ChildProcess cli(YARO_CLI_PATH,
                   {"download", "--port", sim.device(), "--log", folder.File("a.log")},
                   WithLanguage(kEnglishSystem));
  ASSERT_TRUE(cli.WaitForErrText("Start the transfer on the Aladin!"));
  sim.Trigger();
  const ProcessResult result = cli.Finish();
  EXPECT_EQ(result.exitCode, 1);
  // Searched for rather than compared, because the prompt awaited above is already on stderr.
  EXPECT_NE(result.err.find("Communication error!\nThe connection through " + sim.device() +
                            " was lost.\n"),
            std::string::npos)
      << result.err;
}

TEST(CliEnglish, AnUnknownModelIsNamedInEnglish) {
  TempFolder folder;
  std::vector<std::uint8_t> image = testing::ReadBytes(testing::SampleImagePath());
  MemoryImage unknown{};
  // Must hold before the copy, which writes as many bytes as the file has into an array of fixed
  // size.
  ASSERT_EQ(image.size(), unknown.size());
  std::copy(image.begin(), image.end(), unknown.begin());
  unknown[kModelByte] = 0;
  // Has to follow the change of the model byte; otherwise the checksum would still belong to the
  // old content.
  StampChecksum(unknown);
  testing::WriteBytes(folder.File("unknown.bin"), unknown);
  std::vector<std::string> args = {"info", folder.File("unknown.bin")};
  args.insert(args.end(), kTime.begin(), kTime.end());
  const ProcessResult result = Cli(args, kEnglishSystem);
  // A model without a name is no failure: the run succeeds and shows the code instead.
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(result.out.starts_with("Unknown model (code 0)\n")) << result.out;
}

// The picture module draws in the language yaro-cli chose.
TEST(CliEnglish, TheSvgPictureSpeaksEnglish) {
  TempFolder folder;
  std::vector<std::string> args = {"profile", testing::SampleImagePath(), "--dive", "8",
                                   "--svg",   folder.File("dive.svg")};
  args.insert(args.end(), kTime.begin(), kTime.end());
  const ProcessResult result = Cli(args, kEnglishSystem);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string svg = testing::ReadText(folder.File("dive.svg"));
  // The angle brackets demand that the words are the whole text of an element. The date keeps its
  // day.month.year form in English.
  for (const std::string text :
       {"<title>Profile – dive 8, 14.06.2000 07:20</title>", ">Time (min)<", ">Depth (m)<"}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
  for (const std::string german : {"Tauchgang", "Zeit", "Tiefe"}) {
    EXPECT_EQ(svg.find(german), std::string::npos) << german;
  }
}

// yaro-cli and its module where Qt finds no plugins, as an installation without them.
TEST(CliEnglish, QtThatCannotStartIsToldInEnglish) {
  TempFolder folder;
  // The module is taken from the program's own build folder, and both go into one folder again, so
  // that they lie side by side as built.
  const std::filesystem::path built = std::filesystem::path(YARO_CLI_PATH).parent_path();
  std::filesystem::create_directory(folder.path() / "bin");
  for (const char* file : {"yaro-cli", "yaro-picture.so"}) {
    std::filesystem::copy_file(built / file, folder.path() / "bin" / file);
  }
  // Qt reads a qt.conf that lies beside the executable. The plugin folder it names does not exist,
  // so Qt finds no platform plugin to start with.
  testing::WriteText(folder.File("bin/qt.conf"), "[Paths]\nPlugins = no-plugins-here\n");
  std::vector<std::string> args = {"profile", testing::SampleImagePath(), "--dive", "8",
                                   "--png",   folder.File("dive.png")};
  args.insert(args.end(), kTime.begin(), kTime.end());
  // Cli() would run the built program, which does not have this qt.conf beside it; the copy has to
  // be started.
  const ProcessResult result =
      ChildProcess(folder.File("bin/yaro-cli"), args, WithLanguage(kEnglishSystem)).Finish();
  EXPECT_EQ(result.exitCode, 1);
  // Compared whole, so messages of Qt's own about the missing plugins must not reach stderr
  // either.
  EXPECT_EQ(result.err, "The picture cannot be drawn: Qt cannot start.\n");
  EXPECT_FALSE(std::filesystem::exists(folder.File("dive.png")));
}

}  // namespace
}  // namespace yaro
