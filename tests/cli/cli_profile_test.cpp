// yaro-cli profile run as the built program, on a hand-built image whose profiles are known.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "image/memory_image.h"
#include "image_builder.h"
#include "logbook_entry_builder.h"
#include "support/child_process.h"
#include "support/dive_builder.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::ProcessResult;
using testing::TempFolder;

// YARO_CLI_PATH names the built program, so the tests see what a shell would see: exit code,
// standard output and standard error. Tests that change the child's environment or act before its
// exec build a testing::ChildProcess instead.
ProcessResult Cli(const std::vector<std::string>& args) {
  return testing::RunProcess(YARO_CLI_PATH, args);
}

// 22 header bytes, then groups of three depth samples (ten bits: the first byte and the top two
// bits of the second, in steps of 0.15625 m) and one further byte.
std::vector<std::uint8_t> Profile(const std::vector<std::uint8_t>& groups) {
  std::vector<std::uint8_t> bytes(22, 0x10);
  bytes.insert(bytes.end(), groups.begin(), groups.end());
  return bytes;
}

// Dive 1 without a profile; dive 2 down to 16, 49 and 66 steps; dive 3, 4 minutes after dive 2,
// at 32, 8 and 0 steps.
tools::ImageContent Trip() {
  const std::uint32_t clock = 200000000;
  tools::ImageContent content;
  content.deviceClock = clock;
  // The entries stand in the order dive 3, dive 1, dive 2: the stamp furthest behind the clock,
  // clock - 40100, belongs to dive 1. After the stamp come the dive time in minutes, the depth in
  // centimetres and the surface interval in minutes, so dive 2 lasted 28 minutes, went to 18.50 m
  // and began 95 minutes after dive 1.
  content.entries = {tools::MakeEntry(clock - 9000, 31, 1205, 4),
                     tools::MakeEntry(clock - 40100, 45, 2830, 150),
                     tools::MakeEntry(clock - 14000, 28, 1850, 95)};
  // The profiles stand oldest first, dive 2 before dive 3. A sample is its first byte times four
  // plus the top two bits of the second: 0x0C, 0x40 gives 12 * 4 + 1 = 49 steps or 7.65625 m, and
  // 0x10, 0x80 gives 64 + 2 = 66 steps or 10.3125 m.
  content.profiles = {Profile({0x04, 0x00, 0x0C, 0x40, 0x10, 0x80, 0x00}),
                      Profile({0x08, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00})};
  return content;
}

// The name image.bin is fixed because tests compare folder.Names() with it to show that the
// program left no other file behind.
std::string WriteImage(const TempFolder& folder, const tools::ImageContent& content) {
  const std::string path = folder.File("image.bin");
  testing::WriteBytes(path, tools::BuildImage(content));
  return path;
}

// Shares its name with the function that builds profile bytes; the argument types pick one. The
// fixed transfer time ties the device's clock to a known date, so dive 2 starts on 15.06.2000 at
// 12:34 whenever the tests run.
std::vector<std::string> Profile(const std::string& image, std::vector<std::string> more) {
  std::vector<std::string> args = {"profile", image, "--transfer-time", "2000-06-15 14:30:20"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// args is what follows the start that Profile(image, ...) supplies. name becomes the last part of
// the test's name, so GoogleTest needs it to be unique in the suite and made of letters, digits or
// underscores.
struct CsvCase {
  const char* name;
  std::vector<std::string> args;
  std::string csv;
};

class CliProfileCsvTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CliProfileCsvTest, PrintsSecondsAndMetres) {
  TempFolder folder;
  const ProcessResult result = Cli(Profile(WriteImage(folder, Trip()), GetParam().args));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, GetParam().csv);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"image.bin"});
}

// The first row, 0 s at 0 m, is no stored sample; the samples follow 20 s apart, so a group of
// three covers one minute. In the merged case the five minutes between the dives therefore become
// 5 * 3 = 15 rows, and dive 3's first sample, 32 steps or 5 m, comes at 380 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliProfileCsvTest,
    ::testing::Values(
        // 16, 49 and 66 steps of 0.15625 m.
        CsvCase{"OneDive",
                {"--dive", "2", "--csv"},
                "time_s,depth_m\n0,0\n20,2.5\n40,7.65625\n60,10.3125\n"},
        CsvCase{"TheNewestDive",
                {"--dive", "3", "--csv"},
                "time_s,depth_m\n0,0\n20,5\n40,1.25\n60,0\n"},
        // Dive 3 runs on behind dive 2 after a minute of padding and the 4 minutes at the
        // surface: 15 samples at 0 m, from 80 s to 360 s.
        CsvCase{"MergedDive",
                {"--merge", "3", "--dive", "2", "--csv"},
                "time_s,depth_m\n0,0\n20,2.5\n40,7.65625\n60,10.3125\n"
                "80,0\n100,0\n120,0\n140,0\n160,0\n180,0\n200,0\n220,0\n240,0\n260,0\n280,0\n"
                "300,0\n320,0\n340,0\n360,0\n"
                "380,5\n400,1.25\n420,0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Dive 1 with a profile too short for a sample, dive 2 with a single sample of 8 steps: both
// marked in the list as dives with a profile.
tools::ImageContent ShortProfiles() {
  const std::uint32_t clock = 200000000;
  tools::ImageContent content;
  content.deviceClock = clock;
  content.entries = {tools::MakeEntry(clock - 9000, 31, 1205, 4),
                     tools::MakeEntry(clock - 40100, 45, 2830, 150)};
  content.profiles = {std::vector<std::uint8_t>(23, 0x10), Profile({0x02, 0x00})};
  return content;
}

struct ShortProfileCase {
  const char* name;
  std::vector<std::string> args;  // {svg} for a file in the test's folder
  int exitCode;
  std::string out;
  std::string err;
};

class CliShortProfileTest : public ::testing::TestWithParam<ShortProfileCase> {};

TEST_P(CliShortProfileTest, HasAPointForEachSampleAndNoneWithout) {
  TempFolder folder;
  std::vector<std::string> args = GetParam().args;
  for (std::string& arg : args) {
    arg = arg == "{svg}" ? folder.File("p.svg") : arg;
  }
  const std::string image = WriteImage(folder, ShortProfiles());
  const ProcessResult list = Cli({"info", image, "--transfer-time", "2000-06-15 14:30:20"});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  EXPECT_NE(list.out.find("\n01* "), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("\n02* "), std::string::npos) << list.out;

  const ProcessResult result = Cli(Profile(image, args));
  EXPECT_EQ(result.exitCode, GetParam().exitCode);
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(result.err, GetParam().err);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"image.bin"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliShortProfileTest,
    ::testing::Values(
        ShortProfileCase{
            "NoSampleIsTheHeaderAlone", {"--dive", "1", "--csv"}, 0, "time_s,depth_m\n", ""},
        ShortProfileCase{"NoSampleIsNoPicture",
                         {"--dive", "1", "--svg", "{svg}"},
                         1,
                         "",
                         "Tauchgang 1 hat keine Profilpunkte.\n"},
        ShortProfileCase{"OneSampleAfterTheStart",
                         {"--dive", "2", "--csv"},
                         0,
                         "time_s,depth_m\n0,0\n20,1.25\n",
                         ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An argument equal to {png} is replaced by a path in the test's folder, which does not exist yet
// when the table is built. message is the whole standard error without its final line feed.
struct FailureCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};

class CliProfileFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CliProfileFailureTest, SaysWhyAndWritesNothing) {
  TempFolder folder;
  std::vector<std::string> args = GetParam().args;
  for (std::string& arg : args) {
    arg = arg == "{png}" ? folder.File("p.png") : arg;
  }
  const ProcessResult result = Cli(Profile(WriteImage(folder, Trip()), args));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, GetParam().message + "\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"image.bin"});
}

// Dive numbers are checked against the list as the merges leave it: joining dive 3 to dive 2
// leaves dives 1 and 2, so --dive 3 then fails with the range 1 to 2. The merge of dive 2 is
// refused because its surface interval is 95 minutes.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliProfileFailureTest,
    ::testing::Values(
        FailureCase{"DiveWithoutProfile",
                    {"--dive", "1", "--csv"},
                    "Für Tauchgang 1 ist kein Profil gespeichert."},
        FailureCase{"DiveWithoutProfileAsPicture",
                    {"--dive", "1", "--png", "{png}"},
                    "Für Tauchgang 1 ist kein Profil gespeichert."},
        FailureCase{"DiveNotInTheList",
                    {"--dive", "4", "--csv"},
                    "Tauchgang 4 gibt es nicht: die Liste hat nur die Tauchgänge 1 bis 3."},
        FailureCase{"DiveZero",
                    {"--dive", "0", "--csv"},
                    "Tauchgang 0 gibt es nicht: die Liste hat nur die Tauchgänge 1 bis 3."},
        // The merge leaves two dives.
        FailureCase{"DiveNotInTheListAfterTheMerge",
                    {"--merge", "3", "--dive", "3", "--csv"},
                    "Tauchgang 3 gibt es nicht: die Liste hat nur die Tauchgänge 1 bis 2."},
        FailureCase{"RefusedMerge",
                    {"--merge", "2", "--dive", "2", "--csv"},
                    "Tauchgang 2 wird nicht an den vorigen angefügt (--merge 2): die "
                    "Oberflächenpause vor ihm ist länger als 10 Minuten."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliProfile, ABrokenImageIsTheFilesFault) {
  TempFolder folder;
  MemoryImage image = tools::BuildImage(Trip());
  image[2048]++;
  const std::string path = folder.File("image.bin");
  testing::WriteBytes(path, image);
  const ProcessResult result = Cli(Profile(path, {"--dive", "2", "--csv"}));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "Das Speicherabbild in der Datei " + path + " besteht die Prüfung nicht.\n");
}

// The pictures are painted without a display, whatever the environment says.
class CliProfilePictureTest : public ::testing::Test {
 protected:
  // Runs once before the first test of this suite and of each suite derived from it. It changes
  // the test process's own environment, which the children started later inherit; nothing here
  // puts the variables back.
  static void SetUpTestSuite() {
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_RUNTIME_DIR");  // Qt notes its absence on the standard error
  }

  TempFolder folder_;
  // Declared after folder_ because its initialiser writes into that folder, and members are
  // initialised in the order of their declaration.
  std::string image_ = WriteImage(folder_, Trip());
};

// Pixels that are not white, in the strip left of the plot where only the depth labels lie.
int InkLeftOfThePlot(const QImage& image) {
  // The picture must be at least 40 pixels wide, since QImage::pixel gives no usable value outside
  // the image; the callers check for 800 by 500 first. The comparison includes alpha, so a
  // transparent pixel counts as ink too.
  int ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < 40; ++x) {
      ink += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    }
  }
  return ink;
}

TEST_F(CliProfilePictureTest, APngOf800By500WithItsLabels) {
  const ProcessResult result =
      Cli(Profile(image_, {"--dive", "2", "--png", folder_.File("p.png")}));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  const QImage picture(QString::fromStdString(folder_.File("p.png")), "PNG");
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(800, 500));
  EXPECT_GT(InkLeftOfThePlot(picture), 50) << "the depth labels are drawn";
}

TEST_F(CliProfilePictureTest, AnSvgWithTheDivesCaptionAndTheDiversSeparator) {
  const ProcessResult result = Cli(
      Profile(image_, {"--dive", "2", "--decimal-separator", ",", "--svg", folder_.File("p.svg")}));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string svg = testing::ReadText(folder_.File("p.svg"));
  EXPECT_NE(svg.find("<title>Profil – Tauchgang 2, 15.06.2000 12:34</title>"), std::string::npos);
  EXPECT_NE(svg.find("width=\"800\""), std::string::npos);
  EXPECT_NE(svg.find("height=\"500\""), std::string::npos);
  // This depth comes from the logbook entry, 1850 cm, and not from the profile, whose deepest
  // sample is 66 * 0.15625 m = 10.3125 m. The comma is the separator given on the command line.
  EXPECT_NE(svg.find("max. 18,50 m"), std::string::npos) << "the list's depth";
  EXPECT_EQ(svg.find("10,31"), std::string::npos) << "no number for the deepest sample (10.3125 m)";
  EXPECT_NE(svg.find("Tiefe (m)"), std::string::npos);
}

// yaro-cli and its module in a folder of their own, with a qt.conf that sends Qt to look for its
// plugins where there are none: as an installation without Qt's platform plugins.
TEST_F(CliProfilePictureTest, QtWithoutItsPluginsIsAMessageAndNoPicture) {
  // Qt reads qt.conf from the folder of the running executable, so the test needs copies: a
  // qt.conf beside the built program would disturb the other tests. copy_file throws if one of the
  // two files is missing, which fails the test.
  const std::filesystem::path built = std::filesystem::path(YARO_CLI_PATH).parent_path();
  std::filesystem::create_directory(folder_.path() / "bin");
  for (const char* file : {"yaro-cli", "yaro-picture.so"}) {
    std::filesystem::copy_file(built / file, folder_.path() / "bin" / file);
  }
  testing::WriteText(folder_.File("bin/qt.conf"), "[Paths]\nPlugins = no-plugins-here\n");
  const ProcessResult result =
      testing::RunProcess(folder_.File("bin/yaro-cli"),
                          Profile(image_, {"--dive", "2", "--png", folder_.File("p.png")}));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Das Bild kann nicht gezeichnet werden: Qt lässt sich nicht starten.\n");
  EXPECT_FALSE(std::filesystem::exists(folder_.File("p.png")));
}

// yaro-cli alone in a folder of its own, as an installation without its picture module: the
// places looked in are named, each with the reason in German, not the loader's English.
TEST_F(CliProfilePictureTest, WithoutItsModuleNamesWhereItLookedInGerman) {
  const std::filesystem::path built = std::filesystem::path(YARO_CLI_PATH).parent_path();
  std::filesystem::create_directory(folder_.path() / "bin");
  std::filesystem::copy_file(built / "yaro-cli", folder_.path() / "bin" / "yaro-cli");
  const ProcessResult result =
      testing::RunProcess(folder_.File("bin/yaro-cli"),
                          Profile(image_, {"--dive", "2", "--png", folder_.File("p.png")}));
  EXPECT_EQ(result.exitCode, 1);
  const std::string missing = ": Die Datei oder der Ordner ist nicht vorhanden";
  EXPECT_TRUE(
      result.err.starts_with("Das Modul für Bilder (yaro-picture.so) kann nicht geladen "
                             "werden: " +
                             folder_.File("bin/yaro-picture.so") + missing + "; "))
      << result.err;
  EXPECT_TRUE(result.err.ends_with("/yaro-picture.so" + missing + ".\n")) << result.err;
  EXPECT_FALSE(std::filesystem::exists(folder_.File("p.png")));
}

struct FormatCase {
  const char* name;
  const char* option;
  const char* file;
};

// Shared by the suites for existing files, platforms and thread limits, so a format added here is
// tried in all three. ExpectTheProfileOfDive2 takes whatever is not --png for SVG and would need a
// branch for it.
const auto kFormats =
    ::testing::Values(FormatCase{"Png", "--png", "p.png"}, FormatCase{"Svg", "--svg", "p.svg"});

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class CliProfileExistingFileTest : public CliProfilePictureTest,
                                   public ::testing::WithParamInterface<FormatCase> {};

TEST_P(CliProfileExistingFileTest, IsNeverReplaced) {
  const std::string path = folder_.File(GetParam().file);
  testing::WriteText(path, "mine");
  const ProcessResult result = Cli(Profile(image_, {"--dive", "2", GetParam().option, path}));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("Fehler: Datei existiert!\n"), std::string::npos) << result.err;
  EXPECT_EQ(testing::ReadText(path), "mine");
  EXPECT_EQ(folder_.Names().size(), 2u) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Formats, CliProfileExistingFileTest, kFormats,
                         [](const auto& info) { return std::string(info.param.name); });

// The picture of dive 2 in the file: its size and labels, or its maximum depth's text.
void ExpectTheProfileOfDive2(const std::string& path, const FormatCase& format) {
  if (std::string(format.option) == "--png") {
    const QImage picture(QString::fromStdString(path), "PNG");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(800, 500));
    EXPECT_GT(InkLeftOfThePlot(picture), 50) << "the depth labels are drawn";
  } else {
    EXPECT_NE(testing::ReadText(path).find("max. 18.50 m"), std::string::npos);
  }
}

// Names the decimal separator so that the text in the SVG does not hang on a default:
// ExpectTheProfileOfDive2 looks for 18.50 with this point.
std::vector<std::string> PictureOfDive2(const std::string& image, const std::string& option,
                                        const std::string& path) {
  return Profile(image, {"--dive", "2", "--decimal-separator", ".", option, path});
}

struct PlatformCase {
  const char* name;
  // Entries have the form NAME=value. The fixture has unset QT_QPA_PLATFORM, so the case without
  // entries runs with no platform named.
  std::vector<std::string> environment;
};

class CliProfilePlatformTest
    : public CliProfilePictureTest,
      public ::testing::WithParamInterface<std::tuple<PlatformCase, FormatCase>> {};

TEST_P(CliProfilePlatformTest, DrawsOffscreenAndPrintsNoneOfQtsNotes) {
  const auto& [platform, format] = GetParam();
  testing::ChildOptions options;
  options.environment = platform.environment;
  const std::string path = folder_.File(format.file);
  const ProcessResult result =
      testing::ChildProcess(YARO_CLI_PATH, PictureOfDive2(image_, format.option, path), options)
          .Finish();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "") << "not even the missing XDG_RUNTIME_DIR";
  EXPECT_EQ(result.out, "");
  ExpectTheProfileOfDive2(path, format);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, CliProfilePlatformTest,
    ::testing::Combine(
        ::testing::Values(PlatformCase{"NoneNamed", {}},
                          PlatformCase{"XcbWithoutADisplay", {"QT_QPA_PLATFORM=xcb"}},
                          PlatformCase{"WaylandWithoutItsServer", {"QT_QPA_PLATFORM=wayland"}},
                          PlatformCase{"NoSuchPlatform", {"QT_QPA_PLATFORM=none-such"}}),
        kFormats),
    [](const auto& info) {
      // Joins both names, as in XcbWithoutADisplay_Svg, because the platform alone would occur
      // twice among the eight combinations.
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// AddressSanitizer reserves terabytes of address space at the start: no limit on it leaves room.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The constant tells how
// this test was built, so it speaks for yaro-cli as long as both are built with the same flags.
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// A limit on the address space, from ample down to too little to load Qt, in steps of 512 KiB:
// somewhere on the way each allocation of the drawing fails. At every limit the picture is
// written whole, or there is none.
TEST_F(CliProfilePictureTest, UnderAnyMemoryLimitThePictureIsWholeOrNotThere) {
  if (kAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer needs more address space than any limit leaves";
  }
  const std::string path = folder_.File("p.png");
  std::vector<bool> written;
  // From 131072 down to 49152 KiB in steps of 512 makes 161 runs. rlim_t is unsigned, but the
  // lower bound is far larger than one step, so the subtraction cannot wrap.
  for (rlim_t kib = 128 * 1024; kib >= 48 * 1024; kib -= 512) {
    testing::ChildOptions options;
    // The limit is set in the child, so it binds yaro-cli and not the test, which needs memory of
    // its own to load the pictures.
    options.beforeExec = [kib] {
      const rlimit limit{kib * 1024, kib * 1024};
      ::setrlimit(RLIMIT_AS, &limit);
    };
    testing::ChildProcess child(YARO_CLI_PATH, PictureOfDive2(image_, "--png", path), options);
    const auto deadline = child.Started() + std::chrono::seconds(30);
    const ProcessResult result = child.Finish(deadline);
    EXPECT_LT(result.at, deadline) << kib << " KiB: it ends by itself";
    // The file decides which expectation holds, so both directions are checked: a picture needs
    // exit code 0 and its full size, no picture needs a failure. A PNG that cannot be read loads
    // as a null image, whose size is not 800 by 500.
    if (std::filesystem::exists(path)) {
      EXPECT_EQ(result.exitCode, 0) << kib << " KiB";
      EXPECT_EQ(QImage(QString::fromStdString(path), "PNG").size(), QSize(800, 500))
          << kib << " KiB: a picture written is whole";
      // Has to go before the next round: the program refuses an existing file, so later runs would
      // fail for the wrong reason.
      std::filesystem::remove(path);
    } else {
      EXPECT_NE(result.exitCode, 0) << kib << " KiB: no picture is no success";
    }
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"image.bin"}) << kib << " KiB";
    written.push_back(result.exitCode == 0);
  }
  // Without these two checks the loop would also pass if the program failed at every limit.
  // Between the two ends success need not stop at one sharp boundary.
  EXPECT_TRUE(written.front()) << "the largest limit leaves room for the drawing";
  EXPECT_FALSE(written.back()) << "the smallest does not";
}

// Exit code of a child that cannot be kept from starting threads here; its reason on the standard
// error.
constexpr int kNoThreadLimitHere = 125;

[[noreturn]] void NoThreadLimitHere(const char* reason) {
  // write and _exit are used because this runs in a forked child: exit would run the test
  // process's handlers and flush its buffered output a second time. The text reaches the test as
  // result.err and becomes the reason for skipping.
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, reason, std::strlen(reason));
  ::_exit(kNoThreadLimitHere);
}

// In the child just forked: from now on it can start no further thread or process. For an ordinary
// user that is a limit of one process, which his own processes already fill. The limit does not
// bind root, so a child of root first becomes a user that runs nothing else.
void AllowNoFurtherThread(uid_t stranger) {
  const rlimit one{1, 1};
  if (::setrlimit(RLIMIT_NPROC, &one) != 0) {
    NoThreadLimitHere("the process limit cannot be lowered\n");
  }
  // setuid comes last because the process gives up with it the right to change its groups. The
  // chain stops at the first call that fails.
  if (::getuid() == 0 &&
      (::setgroups(0, nullptr) != 0 || ::setgid(stranger) != 0 || ::setuid(stranger) != 0)) {
    NoThreadLimitHere("root cannot become a user that runs nothing else\n");
  }
  // Tested as the new user: if the build folder is closed to him, the failing exec would look like
  // a failure of the program.
  if (::access(YARO_CLI_PATH, X_OK) != 0) {
    NoThreadLimitHere("that user may not run yaro-cli where it was built\n");
  }
  // The limit may be accepted and still not bind, so a trial fork settles it. A failing fork
  // returns -1, which is the wanted result and falls through to the end; a successful one is
  // reaped and reported.
  const pid_t probe = ::fork();
  if (probe == 0) {
    ::_exit(0);
  }
  if (probe > 0) {
    ::waitpid(probe, nullptr, 0);
    NoThreadLimitHere("the process limit does not hold here\n");
  }
}

class CliProfileThreadLimitTest : public CliProfilePictureTest,
                                  public ::testing::WithParamInterface<FormatCase> {};

TEST_P(CliProfileThreadLimitTest, DrawsOnTheOneThreadItHas) {
  // Far above the ids of the system and of people, and one for each run, so that runs side by
  // side do not count each other's processes.
  const uid_t stranger = 1'900'000'000u + static_cast<uid_t>(::getpid());
  // Qt warns on the standard error when XDG_RUNTIME_DIR belongs to another user or has permissions
  // other than 0700, and the test expects that stream to be empty.
  const std::filesystem::path runtime = folder_.path() / "runtime";
  std::filesystem::create_directory(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  // Only a child of root changes its user, and that user must own the folder to create the picture
  // in it.
  if (::getuid() == 0) {
    ASSERT_EQ(::chown(folder_.path().c_str(), stranger, stranger), 0);
    ASSERT_EQ(::chown(runtime.c_str(), stranger, stranger), 0);
  }
  testing::ChildOptions options;
  // LeakSanitizer's check at the end needs a thread of its own.
  options.environment = {"XDG_RUNTIME_DIR=" + runtime.string(), "HOME=" + folder_.path().string(),
                         "ASAN_OPTIONS=detect_leaks=0"};
  options.beforeExec = [stranger] { AllowNoFurtherThread(stranger); };
  const std::string path = folder_.File(GetParam().file);
  const ProcessResult result =
      testing::ChildProcess(YARO_CLI_PATH, PictureOfDive2(image_, GetParam().option, path), options)
          .Finish();
  // Has to come before the check for exit code 0: this code means that the limit could not be set
  // up here, which says nothing about yaro-cli.
  if (result.exitCode == kNoThreadLimitHere) {
    GTEST_SKIP() << result.err;
  }
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  ExpectTheProfileOfDive2(path, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Formats, CliProfileThreadLimitTest, kFormats,
                         [](const auto& info) { return std::string(info.param.name); });

struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};

class CliProfileUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CliProfileUsageTest, IsAUsageErrorThatWritesNothing) {
  TempFolder folder;
  std::vector<std::string> args = {"profile", WriteImage(folder, Trip())};
  for (const std::string& arg : GetParam().args) {
    args.push_back(arg == "{png}"   ? folder.File("p.png")
                   : arg == "{svg}" ? folder.File("p.svg")
                                    : arg);
  }
  const ProcessResult result = Cli(args);
  // Exit code 2 marks a command line that is refused as such; 1, as in CliProfileFailureTest,
  // marks an accepted one whose work failed.
  EXPECT_EQ(result.exitCode, 2);
  // rfind with start position 0 can match only at the beginning, so this tests for a prefix and
  // leaves the wording of the usage text open.
  EXPECT_EQ(result.err.rfind("yaro-cli: " + GetParam().message + "\n\nAufruf:\n", 0), 0u)
      << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"image.bin"});
}

const std::string kOneOutput = "Genau eine Ausgabe erwartet: --csv, --png DATEI oder --svg DATEI";

INSTANTIATE_TEST_SUITE_P(
    Cases, CliProfileUsageTest,
    ::testing::Values(
        UsageCase{"NoDive", {"--csv"}, "--dive N fehlt"},
        UsageCase{"NoOutput", {"--dive", "2"}, kOneOutput},
        UsageCase{"CsvAndPng", {"--dive", "2", "--csv", "--png", "{png}"}, kOneOutput},
        UsageCase{"PngAndSvg", {"--dive", "2", "--svg", "a.svg", "--png", "{png}"}, kOneOutput},
        UsageCase{"CsvTwice", {"--dive", "2", "--csv", "--csv"}, "--csv ist mehrfach angegeben"},
        UsageCase{
            "DiveTwice", {"--dive", "2", "--dive", "3", "--csv"}, "--dive ist mehrfach angegeben"},
        UsageCase{"EmptyPng", {"--dive", "2", "--png", ""}, "--png erwartet einen Dateinamen"},
        UsageCase{"DiveNotANumber",
                  {"--dive", "2x", "--csv"},
                  "--dive erwartet eine Tauchgangsnummer, nicht \"2x\""},
        // XML has no place for U+FFFF: the SVG would not be read.
        UsageCase{"SvgWithASeparatorXmlCannotHold",
                  {"--dive", "2", "--decimal-separator", "\xEF\xBF\xBF", "--svg", "{svg}"},
                  "--decimal-separator erwartet genau ein Zeichen, keine Ziffer, keinen "
                  "Zeilenumbruch und kein Steuerzeichen"},
        UsageCase{"WithALog",
                  {"--dive", "2", "--csv", "--log", "a.log"},
                  "profile schreibt kein Logbuch: --log gehört zu convert"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliProfileUsage, TheOptionsOfProfileBelongToItAlone) {
  TempFolder folder;
  const ProcessResult result = Cli({"info", WriteImage(folder, Trip()), "--dive", "2"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err.rfind("yaro-cli: Unbekannte Option \"--dive\"\n", 0), 0u) << result.err;
}

TEST(CliProfileUsage, TheUsageTextNamesTheCommand) {
  const ProcessResult result = Cli({"--help"});
  EXPECT_NE(result.out.find("yaro-cli profile IMAGE --dive N"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("(--csv | --png DATEI | --svg DATEI)"), std::string::npos);
}

}  // namespace
}  // namespace yaro
