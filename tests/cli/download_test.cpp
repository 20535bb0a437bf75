// yaro-cli download run as the built program against yaro-sim on a pseudo-terminal.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "support/child_process.h"
#include "support/fault_injection.h"
#include "support/sample_image_file.h"
#include "support/serial_sim.h"
#include "support/temp_folder.h"
#include "support/uddf_reading.h"

namespace yaro {
namespace {

using testing::ChildProcess;
using testing::ProcessResult;
using testing::ReadBytes;
using testing::SerialSim;
using testing::TempFolder;
using Bytes = std::vector<std::uint8_t>;

// Has no line end, so tests that compare the whole error output append one themselves.
constexpr const char* kPrompt = "Datenübertragung am Aladin starten!";

// Gives each caller its own copy, which a test may damage while later calls still return the
// intact image.
Bytes SampleImage() {
  return ReadBytes(testing::SampleImagePath());
}

// Returns the path, so the call can stand directly in the list of simulator options.
std::string Write(const TempFolder& folder, const std::string& name, const Bytes& bytes) {
  const std::string path = folder.File(name);
  testing::WriteBytes(path, bytes);
  return path;
}

// The diver starts the transfer once yaro-cli asks for it.
ProcessResult Download(SerialSim& sim, const std::vector<std::string>& args,
                       const std::string& program = YARO_CLI_PATH,
                       testing::ChildOptions options = {}) {
  ChildProcess cli(program, args, std::move(options));
  // EXPECT_TRUE rather than ASSERT_TRUE, because an ASSERT can leave only a function that returns
  // void. After a missing prompt the helper goes on, so the caller still gets the exit code and
  // the error output.
  EXPECT_TRUE(cli.WaitForErrText(kPrompt));
  sim.Trigger();
  return cli.Finish();
}

TEST(CliDownload, WritesTheLogbookAndTheImageAsReceived) {
  TempFolder folder;
  // With noise switched on, the dump is still compared with the bare image below, so nothing but
  // the image may end up in it.
  SerialSim sim({"--fast", "--noise", "12"});
  const ProcessResult result =
      Download(sim, {"download", "--port", sim.device(), "--log", folder.File("trip.log"), "--dump",
                     folder.File("image.bin"), "--decimal-separator", ","});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadBytes(folder.File("image.bin")), SampleImage());
  EXPECT_NE(result.out.find("Tauchgänge: 8\n"), std::string::npos) << result.out;
  // The comma in 08,40 comes from the --decimal-separator option given above.
  EXPECT_NE(result.out.find("  08,40m   19min  00:04#\n"), std::string::npos) << result.out;
  EXPECT_NE(result.err.find("    Empfange Daten vom Aladin !    "), std::string::npos);
  const Bytes log = ReadBytes(folder.File("trip.log"));
  // Ends the test on a short file, before the header bytes are indexed.
  ASSERT_GE(log.size(), 12u);
  EXPECT_EQ(log[0], 0xA1);
  EXPECT_EQ(log[6], 8) << "eight dives in the header";
}

TEST(CliDownload, WritesAValidUddfFileBesideTheLogbook) {
  TempFolder folder;
  SerialSim sim({"--fast"});
  const ProcessResult result =
      Download(sim, {"download", "--port", sim.device(), "--log", folder.File("trip.log"), "--uddf",
                     folder.File("trip.uddf")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const Bytes file = ReadBytes(folder.File("trip.uddf"));
  // The length is passed explicitly, so a zero byte in the file would not cut the document short.
  const QByteArray document(reinterpret_cast<const char*>(file.data()),
                            static_cast<qsizetype>(file.size()));
  // The schema check runs as a process of its own; its error output becomes the failure message.
  const testing::ProcessResult valid = testing::ValidateAgainstSchema(document);
  EXPECT_EQ(valid.exitCode, 0) << valid.err;
  const std::vector<testing::XmlElement> elements = testing::ReadElements(document);
  EXPECT_EQ(testing::AttributesAt(elements, "uddf/profiledata/repetitiongroup/dive", "id").size(),
            8u);
  EXPECT_EQ(testing::AttributesAt(elements, "uddf/diver/owner/equipment/divecomputer", "id"),
            std::vector<std::string>{"dc-034721"})
      << "the serial number of the device at the other end";
  // The comparison with a list of one also fails if the image is missing or is embedded twice.
  EXPECT_EQ(testing::DumpedImages(elements), std::vector<Bytes>{SampleImage()})
      << "the image as received travels with the dives";
  const Bytes log = ReadBytes(folder.File("trip.log"));
  ASSERT_GE(log.size(), 12u);
  EXPECT_EQ(log[6], 8);
}

// The download ends with a line for each file written, in the order written: after a success on
// the standard output, below the report.
TEST(CliDownload, EndsWithALineForEachFileWritten) {
  TempFolder folder;
  SerialSim sim({"--fast"});
  const std::string dump = folder.File("image.bin");
  const std::string log = folder.File("trip.log");
  const std::string uddf = folder.File("trip.uddf");
  // The arguments name the logbook first and the dump last, but the expected lines begin with the
  // dump. The order comes from the writing, not from the command line.
  const ProcessResult result = Download(
      sim, {"download", "--port", sim.device(), "--log", log, "--uddf", uddf, "--dump", dump});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Comparing the end of the output also proves that nothing follows these lines and that the rule
  // closing the report stands directly above them.
  EXPECT_TRUE(
      result.out.ends_with("---------------------------------------------\n"
                           "Das Speicherabbild " +
                           dump + " wurde geschrieben.\nDas Logbuch " + log +
                           " wurde geschrieben.\nDie UDDF-Datei " + uddf + " wurde geschrieben.\n"))
      << result.out;
}

// After a failure the line goes below its message: the image kept as received is the diver's
// way to try again.
TEST(CliDownload, AnImageThatFailsItsCheckNamesTheDumpBelowTheMessage) {
  TempFolder folder;
  Bytes bad = SampleImage();
  bad[1000] ^= 0x01;  // a ring byte: the checksum no longer matches
  // The damaged image takes the place of the sample, so the transfer itself runs to its end and
  // just the check of the content fails.
  SerialSim sim({Write(folder, "bad.bin", bad), "--fast"});
  const std::string dump = folder.File("image.bin");
  const ProcessResult result = Download(
      sim, {"download", "--port", sim.device(), "--log", folder.File("trip.log"), "--dump", dump});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.err.ends_with("Fehler bei der Datenübertragung!\nDas Speicherabbild " + dump +
                                   " wurde geschrieben.\n"))
      << result.err;
  // No part of a report may be printed for an image that failed its check.
  EXPECT_EQ(result.out, "");
}

// A report that cannot be printed: the message names the dump as well.
TEST(CliDownload, AReportIntoAFullDiskNamesEachFileWritten) {
  TempFolder folder;
  SerialSim sim({"--fast"});
  const std::string dump = folder.File("image.bin");
  const std::string log = folder.File("trip.log");
  testing::ChildOptions options;
  // Each write to /dev/full fails as on a full disk. The error output stays separate, as Download
  // waits there for the prompt.
  options.out = testing::Stream::File("/dev/full");
  const ProcessResult result =
      Download(sim, {"download", "--port", sim.device(), "--log", log, "--dump", dump},
               YARO_CLI_PATH, options);
  EXPECT_EQ(result.exitCode, 1);
  // Here the files follow the cause on the same line, unlike the separate lines after a success or
  // a failed check.
  EXPECT_TRUE(result.err.ends_with(
      "Die Ausgabe kann nicht geschrieben werden: Der Datenträger ist voll. Das Speicherabbild " +
      dump + " wurde geschrieben. Das Logbuch " + log + " wurde geschrieben.\n"))
      << result.err;
  // The exit code 1 concerns the report alone: the dump was complete before the printing failed.
  EXPECT_EQ(ReadBytes(dump), SampleImage());
}

TEST(CliDownload, FindsCOMnBesideTheProgram) {
  TempFolder folder;
  SerialSim sim({"--fast"});
  // The link is looked for beside the running program, so the test runs a copy in its own folder,
  // where it can create COM3 without touching the build folder.
  const std::string program = folder.File("yaro-cli");
  std::filesystem::copy_file(YARO_CLI_PATH, program);
  std::filesystem::create_symlink(sim.device(), folder.File("COM3"));
  const ProcessResult result =
      Download(sim, {"download", "--port", "COM3", "--log", folder.File("trip.log")}, program);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(std::filesystem::exists(folder.File("trip.log")));
}

// One environment for the search of the configuration folder, and the folder in which the link is
// expected to be found.
struct ConfigLinkCase {
  const char* name;
  // Absolute paths lie below the test's folder; others are given as they are.
  std::string xdgConfigHome;
  // Has a value in each case, also where XDG_CONFIG_HOME decides, so the first case shows which of
  // the two comes first.
  std::string home;
  // The one place where the test puts COM3. A search in another folder finds no port and the
  // download fails.
  std::string linkFolder;
};

class CliConfigLinkTest : public ::testing::TestWithParam<ConfigLinkCase> {};

// An installed yaro-cli, beside which the user cannot put links, finds COMn in the user's
// configuration folder.
TEST_P(CliConfigLinkTest, FindsCOMnInTheConfigurationFolder) {
  const ConfigLinkCase& c = GetParam();
  TempFolder folder;
  // "/xdg" becomes a folder below the test's own, while "" and "xdg" pass unchanged. The program
  // thus really sees an empty and a relative value.
  const auto inFolder = [&](const std::string& path) {
    return path.starts_with('/') ? folder.path().string() + path : path;
  };
  SerialSim sim({"--fast"});
  const std::string program = folder.File("yaro-cli");
  // The copy lies in a folder without a COM3 link, so the search beside the program cannot succeed
  // and hide a failed search in the configuration folder.
  std::filesystem::copy_file(YARO_CLI_PATH, program);
  std::filesystem::create_directories(inFolder(c.linkFolder));
  std::filesystem::create_symlink(sim.device(), inFolder(c.linkFolder) + "/COM3");
  testing::ChildOptions options;
  // Both variables are set, so that the result does not depend on the environment of whoever runs
  // the tests.
  options.environment = {"XDG_CONFIG_HOME=" + inFolder(c.xdgConfigHome),
                         "HOME=" + inFolder(c.home)};
  const ProcessResult result = Download(
      sim, {"download", "--port", "COM3", "--log", folder.File("trip.log")}, program, options);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(std::filesystem::exists(folder.File("trip.log")));
}

// The two fallback cases expect the same folder: an empty or a relative XDG_CONFIG_HOME is passed
// over in favour of .config below HOME.
INSTANTIATE_TEST_SUITE_P(Environments, CliConfigLinkTest,
                         ::testing::Values(ConfigLinkCase{"XdgConfigHome", "/xdg", "/user",
                                                          "/xdg/yaro"},
                                           ConfigLinkCase{"HomeWhenXdgConfigHomeIsEmpty", "",
                                                          "/user", "/user/.config/yaro"},
                                           ConfigLinkCase{"HomeWhenXdgConfigHomeIsRelative", "xdg",
                                                          "/user", "/user/.config/yaro"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CliDownload, CtrlCCancelsWithoutAMessageOrAFile) {
  TempFolder folder;
  // The simulator is not triggered in this test, so yaro-cli is still waiting for the device when
  // the signal arrives.
  SerialSim sim({});
  ChildProcess cli(YARO_CLI_PATH, {"download", "--port", sim.device(), "--log",
                                   folder.File("trip.log"), "--dump", folder.File("image.bin")});
  ASSERT_TRUE(cli.WaitForErrText(kPrompt));
  cli.Signal(SIGINT);  // Ctrl+C
  const ProcessResult result = cli.Finish();
  // 128 plus the signal number, which is 2 for SIGINT.
  EXPECT_EQ(result.exitCode, 130);
  EXPECT_EQ(result.out, "");
  // The whole error output is compared: the prompt and its line end, with no word about the
  // cancel.
  EXPECT_EQ(result.err, std::string(kPrompt) + "\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

struct EndCase {
  const char* name;
  int signal;
  // Follows the shell's convention of 128 plus the signal number: 143 for SIGTERM and 129 for
  // SIGHUP.
  int exitCode;
};

class CliDownloadEndTest : public ::testing::TestWithParam<EndCase> {};

// A shutdown or a closed terminal while yaro-cli waits for the device ends it as Ctrl+C does:
// without a message, the port closed and its lock file gone, so that the next download finds
// the port free.
TEST_P(CliDownloadEndTest, EndsTheWaitLikeCtrlCAndLeavesNoLockFile) {
  TempFolder folder;
  SerialSim sim({});
  ChildProcess cli(YARO_CLI_PATH, {"download", "--port", sim.device(), "--log",
                                   folder.File("trip.log"), "--dump", folder.File("image.bin")});
  ASSERT_TRUE(cli.WaitForErrText(kPrompt));
  // The lock file must exist before the signal; otherwise its absence at the end would prove
  // nothing.
  const std::string lock = sim.LockFile();
  ASSERT_TRUE(std::filesystem::exists(lock)) << lock;
  cli.Signal(GetParam().signal);
  const ProcessResult result = cli.Finish();
  // A process killed by the signal itself would not return a code, so this also shows that
  // yaro-cli handled it and left in an orderly way.
  EXPECT_EQ(result.exitCode, GetParam().exitCode);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, std::string(kPrompt) + "\n");
  EXPECT_FALSE(std::filesystem::exists(lock)) << lock;
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Signals, CliDownloadEndTest,
                         ::testing::Values(EndCase{"CtrlC", SIGINT, 130},
                                           EndCase{"Sigterm", SIGTERM, 128 + SIGTERM},
                                           EndCase{"HangUp", SIGHUP, 128 + SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

// A failure during or after the transfer, with the message it must give and whether the image is
// still saved.
struct FailureCase {
  const char* name;
  // "BAD" in the first place stands for the path of the damaged image. That path is known only
  // once the test has its folder, so the loop below puts it in.
  std::vector<std::string> simOptions;
  std::string message;
  // True where the image arrived complete: a wrong checksum leaves a dump, a connection lost after
  // 700 bytes leaves none.
  bool dumped;
};

TEST(CliDownload, ReportsEachFailureAndWritesNoLogbook) {
  const FailureCase cases[] = {
      {"hang-up in the middle",
       {"--fast", "--hangup-after", "700"},
       "Kommunikationsfehler!\n",
       false},
      {"wrong checksum", {"BAD", "--fast"}, "Fehler bei der Datenübertragung!\n", true},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, because a file left by the one before would make yaro-cli refuse
    // the download at once.
    TempFolder folder;
    Bytes bad = SampleImage();
    bad[1000] ^= 0x01;  // a ring byte: the checksum no longer matches
    std::vector<std::string> simOptions = c.simOptions;
    // Looks at the first option without checking the size, so each case needs at least one option.
    if (simOptions[0] == "BAD") {
      simOptions[0] = Write(folder, "bad.bin", bad);
    }
    SerialSim sim(simOptions);
    const ProcessResult result =
        Download(sim, {"download", "--port", sim.device(), "--log", folder.File("trip.log"),
                       "--dump", folder.File("image.bin")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(std::filesystem::exists(folder.File("trip.log")));
    // Checks both directions: the dump must exist after a wrong checksum and must be absent after
    // the hang-up.
    EXPECT_EQ(std::filesystem::exists(folder.File("image.bin")), c.dumped);
    if (c.dumped) {
      EXPECT_EQ(ReadBytes(folder.File("image.bin")), bad) << "the dump is the image as received";
    }
  }
}

// A device that hangs up after N bytes of the image (an adapter pulled a moment too early), at the
// line's pace or at once.
struct HangUpCase {
  const char* name;
  std::vector<std::string> simOptions;
  // Whether all bytes of the image came before the hang-up. It decides between a successful
  // download and a communication error.
  bool imageComplete;
};

// GoogleTest finds this function by its name and prints the case with it; without it, the failure
// output would show the raw bytes of the struct.
void PrintTo(const HangUpCase& c, std::ostream* out) {
  *out << c.name;
}

class CliHangUpTest : public ::testing::TestWithParam<HangUpCase> {};

TEST_P(CliHangUpTest, AHangUpIsAFaultOnlyWhileTheImageIsIncomplete) {
  const HangUpCase& c = GetParam();
  TempFolder folder;
  SerialSim sim(c.simOptions);
  const ProcessResult result =
      Download(sim, {"download", "--port", sim.device(), "--log", folder.File("trip.log"), "--dump",
                     folder.File("image.bin")});
  // Once the image is complete, the loss of the device no longer matters: the dump, the report and
  // the logbook are those of an undisturbed download.
  if (c.imageComplete) {
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadBytes(folder.File("image.bin")), SampleImage());
    EXPECT_NE(result.out.find("Tauchgänge: 8\n"), std::string::npos) << result.out;
    EXPECT_TRUE(std::filesystem::exists(folder.File("trip.log")));
  } else {
    EXPECT_EQ(result.exitCode, 1);
    // The second line names the device, so the two lines are compared as one piece.
    EXPECT_NE(result.err.find("Kommunikationsfehler!\nDie Verbindung über " + sim.device() +
                              " ist abgebrochen.\n"),
              std::string::npos)
        << result.err;
    // An incomplete image must leave neither a logbook nor a dump of the part received.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{});
  }
}

// 2051 and 2050 lie on the two sides of the limit: after 2051 bytes on the line the image is
// complete, after 2050 one is lacking. Both outcomes are tested at the line's pace and with
// --fast.
INSTANTIATE_TEST_SUITE_P(
    CliDownload, CliHangUpTest,
    ::testing::Values(
        HangUpCase{"FastRightAfterTheImage", {"--fast", "--hangup-after", "2051"}, true},
        HangUpCase{"PacedRightAfterTheImage", {"--hangup-after", "2051"}, true},
        HangUpCase{"FastOneByteShort", {"--fast", "--hangup-after", "2050"}, false},
        HangUpCase{"PacedInTheMiddle", {"--hangup-after", "700"}, false}),
    [](const ::testing::TestParamInfo<HangUpCase>& info) { return std::string(info.param.name); });

// The port does not exist: a download that got as far as opening it would say so instead.
class CliDownloadExistingFileTest : public ::testing::TestWithParam<const char*> {};

// Each of the three output paths in turn is occupied before the start, while all three are passed
// as options.
TEST_P(CliDownloadExistingFileTest, IsRefusedBeforeThePortIsOpenedAndKept) {
  TempFolder folder;
  const std::string existing = folder.File(GetParam());
  testing::WriteText(existing, "older logbook");
  const ProcessResult result = testing::RunProcess(
      YARO_CLI_PATH,
      {"download", "--port", folder.File("ttyNONE"), "--log", folder.File("trip.log"), "--uddf",
       folder.File("trip.uddf"), "--dump", folder.File("image.bin")});
  EXPECT_EQ(result.exitCode, 1);
  // Compares the whole output, so a message about the missing port would fail the test, as would a
  // second file named beside the existing one.
  EXPECT_EQ(result.err,
            "Fehler: Datei existiert!\nDie Datei " + existing + " wird nicht ersetzt.\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(testing::ReadText(existing), "older logbook");
  // The existing file is still the only one: the two free paths were not created before the
  // refusal.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(Paths, CliDownloadExistingFileTest,
                         ::testing::Values("trip.log", "image.bin", "trip.uddf"),
                         [](const auto& info) {
                           // The conversion to std::string matters: comparing the const char*
                           // parameter with a literal would compare addresses. The mapping is
                           // needed because test names may not contain the dot of "trip.log".
                           const std::string name = info.param;
                           return name == "trip.log"    ? "Logbook"
                                  : name == "image.bin" ? "Dump"
                                                        : "Uddf";
                         });

// Another program puts a file at one of the two paths while the download waits for the device:
// that file stays as it is, and the other one is written all the same.
struct AppearingFileCase {
  // The case name, the file that turns up during the wait, and the one that must still be written.
  const char* name;
  const char* appearing;
  const char* other;
};

class CliAppearingFileTest : public ::testing::TestWithParam<AppearingFileCase> {};

TEST_P(CliAppearingFileTest, IsReportedAndKeptAndTheOtherIsWritten) {
  const AppearingFileCase& c = GetParam();
  TempFolder folder;
  SerialSim sim({"--fast"});
  ChildProcess cli(YARO_CLI_PATH, {"download", "--port", sim.device(), "--log",
                                   folder.File("trip.log"), "--dump", folder.File("image.bin")});
  ASSERT_TRUE(cli.WaitForErrText(kPrompt));
  // Must come after the prompt. A file that is there at the start is refused before the port is
  // opened, which is another path through the program.
  testing::WriteText(folder.File(c.appearing), "another program's file");
  sim.Trigger();
  const ProcessResult result = cli.Finish();
  // One file could not be written, so the download counts as failed although the other one is
  // complete.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("Fehler: Datei existiert!\n"), std::string::npos) << result.err;
  EXPECT_EQ(testing::ReadText(folder.File(c.appearing)), "another program's file");
  const Bytes other = ReadBytes(folder.File(c.other));
  // A dump can be compared byte for byte with the sample; for the logbook the header's count of
  // eight dives is checked.
  if (std::string(c.other) == "image.bin") {
    EXPECT_EQ(other, SampleImage()) << "the dump is saved before the logbook is looked for";
  } else {
    ASSERT_GE(other.size(), 12u) << "the logbook is written all the same";
    EXPECT_EQ(other[6], 8);
  }
}

INSTANTIATE_TEST_SUITE_P(CliDownload, CliAppearingFileTest,
                         ::testing::Values(AppearingFileCase{"Logbook", "trip.log", "image.bin"},
                                           AppearingFileCase{"Dump", "image.bin", "trip.log"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CliDownload, APortThatCannotBeOpenedIsReportedAsBusy) {
  TempFolder folder;
  const ProcessResult result = testing::RunProcess(
      YARO_CLI_PATH,
      {"download", "--port", folder.File("ttyNONE"), "--log", folder.File("trip.log")});
  EXPECT_EQ(result.exitCode, 1);
  // rfind with position 0 tests for a beginning. The line with the cause is left open here;
  // CliPortCauseTest compares it word for word.
  EXPECT_EQ(result.err.rfind("COM-Port bereits belegt!\n", 0), 0u) << result.err;
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

// Users that only root can be: the owner of another program and its lock file, and the diver.
constexpr uid_t kOwner = 65534;
constexpr uid_t kDiver = 65533;

// The child runs as the user, or exits with kNotRestricted where it cannot become one.
testing::ChildOptions AsUser(std::optional<uid_t> user) {
  testing::ChildOptions options;
  if (user) {
    options.beforeExec = [id = *user] {
      if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0) {
        ::_exit(testing::kNotRestricted);
      }
    };
  }
  return options;
}

// "sleep", running until the test ends it, as the given user or the test's own; program names
// a copy of it by another name.
std::unique_ptr<ChildProcess> StartedProgram(std::optional<uid_t> user,
                                             const std::string& program = "/bin/sleep") {
  return std::make_unique<ChildProcess>(program, std::vector<std::string>{"600"}, AsUser(user));
}

// The lock file's text for a pid, as the UUCP programs write it: ten places and a line end.
std::string PidText(pid_t pid) {
  char text[16];
  std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
  return text;
}

// What the download says of a port that a running program's lock file holds.
std::string HeldBy(const std::string& port, pid_t pid, const std::string& program = "sleep") {
  return port + " wird vom Programm „" + program + "“ (Prozess " + std::to_string(pid) +
         ") benutzt.";
}

// Two links to one device, as COM1 and COM2 beside the program: the second download is refused
// while the first waits, also as root, whom the first one's exclusive mode does not keep out.
TEST(CliDownload, TwoLinksToOneDeviceLetOnlyTheFirstDownloadRead) {
  TempFolder folder;
  SerialSim sim({"--fast"});
  const std::string program = folder.File("yaro-cli");
  std::filesystem::copy_file(YARO_CLI_PATH, program);
  std::filesystem::create_symlink(sim.device(), folder.File("COM1"));
  std::filesystem::create_symlink(sim.device(), folder.File("COM2"));
  ChildProcess first(program, {"download", "--port", "COM1", "--log", folder.File("first.log")});
  ASSERT_TRUE(first.WaitForErrText(kPrompt));
  EXPECT_TRUE(std::filesystem::exists(sim.LockFile())) << "the lock file is named after the device";

  testing::ChildProcess second(program,
                               {"download", "--port", "COM2", "--log", folder.File("second.log")});
  const testing::ProcessResult refused = second.Finish();
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "COM-Port bereits belegt!\n" +
                             HeldBy("COM2 (" + sim.device() + ")", first.Pid(), "yaro-cli") + "\n");

  sim.Trigger();
  const ProcessResult result = first.Finish();
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(std::filesystem::exists(folder.File("first.log")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("second.log")));
}

// The device of a download and whatever the test puts in its way, undone afterwards.
class PortObstacle {
 public:
  // The simulator serves just as a device that can be opened; no member of this class triggers a
  // transfer.
  PortObstacle() : sim_({}) {}
  ~PortObstacle() {
    // Runs before the members are destroyed, so the descriptor is closed while the simulator still
    // exists. Closing it also drops a flock taken through it.
    if (holder_ >= 0) {
      ::close(holder_);
    }
  }
  // The object owns a raw descriptor; a copy would close the same one a second time.
  PortObstacle(const PortObstacle&) = delete;
  PortObstacle& operator=(const PortObstacle&) = delete;

  const TempFolder& folder() const { return folder_; }
  const std::string& device() const { return sim_.device(); }

  // yaro-cli beside COMn links of its own.
  std::string Program() const { return folder_.File("yaro-cli"); }
  // The target need not exist: a link to a missing device plays the unplugged adapter.
  void Link(const std::string& name, const std::string& target) {
    std::filesystem::create_symlink(target, folder_.File(name));
  }

  // Another program that has the device open.
  int Hold() {
    // O_NONBLOCK avoids a wait for the line, O_NOCTTY keeps the device from becoming the test's
    // controlling terminal, and O_CLOEXEC keeps yaro-cli from inheriting the descriptor. A failed
    // open returns -1, on which the flock or ioctl in the cases fails visibly.
    holder_ = ::open(device().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    return holder_;
  }

  // A program that runs until the test ends, as the given user; returns its pid.
  pid_t StartProgram(std::optional<uid_t> user = std::nullopt) {
    program_ = StartedProgram(user);
    return program_->Pid();
  }

  // The same under a name of the test's choosing, as the system shows it.
  pid_t StartProgramNamed(const std::string& name) {
    const std::string copy = folder_.File(name);
    std::filesystem::copy_file("/bin/sleep", copy);
    program_ = StartedProgram(std::nullopt, copy);
    return program_->Pid();
  }

  // A UUCP lock file, as a terminal program writes it: the pid in ten places.
  void WriteLockFile(pid_t pid, std::chrono::seconds age) {
    const std::string lockFile = PutLockFile(PidText(pid));
    std::filesystem::last_write_time(lockFile, std::filesystem::last_write_time(lockFile) - age);
  }

  // Whatever the text, in the place of the device's lock file; returns that place.
  std::string PutLockFile(const std::string& text) {
    testing::WriteText(sim_.LockFile(), text);
    return sim_.LockFile();
  }

  // A folder in the place of the device's lock file; returns that place.
  std::string PutFolderAtTheLockFile() {
    // No file may lie there yet, as create_directory throws if the name is taken by something that
    // is not a folder.
    std::filesystem::create_directory(sim_.LockFile());
    return sim_.LockFile();
  }

  // The one folder that the port consults for lock files.
  std::string LockFolder() const { return sim_.lockFolder().path(); }

 private:
  TempFolder folder_;
  SerialSim sim_;
  int holder_ = -1;
  std::unique_ptr<ChildProcess> program_;
};

// A reason why the port cannot be opened. The arrange function both causes it and returns the text
// expected for it, as that text contains paths known only when the test runs.
struct PortCauseCase {
  const char* name;
  // Puts the obstacle in place; returns the --port argument and the cause that yaro-cli names.
  std::function<std::pair<std::string, std::string>(PortObstacle&)> arrange;
  // Set for the cases that rest on permission bits: root's capabilities would override them and
  // the obstacle would be none.
  bool withoutCapabilities;
};

// Keeps the bytes of the std::function out of the test output, which would otherwise differ from
// run to run.
void PrintTo(const PortCauseCase& c, std::ostream* out) {
  *out << c.name;
}

// The --port argument, and the cause named for a port that is no terminal.
std::pair<std::string, std::string> NotATerminal(const std::string& port,
                                                 const std::string& named) {
  return {port, named + " lässt sich nicht öffnen: Das ist keine serielle Schnittstelle."};
}

class CliPortCauseTest : public ::testing::TestWithParam<PortCauseCase> {};

TEST_P(CliPortCauseTest, IsNamedUnderThePortBusyMessage) {
  PortObstacle obstacle;
  std::filesystem::copy_file(YARO_CLI_PATH, obstacle.Program());
  // The obstacle must stand before yaro-cli starts, as it is met on opening the port. It stays
  // until the object goes at the end of the test.
  const auto [port, cause] = GetParam().arrange(obstacle);
  const std::string log = obstacle.folder().File("trip.log");
  testing::ChildProcess cli(
      obstacle.Program(), {"download", "--port", port, "--log", log},
      testing::Restricted(
          {.withoutCapabilities = GetParam().withoutCapabilities, .fileSizeLimit = {}}));
  const testing::ProcessResult result = cli.Finish();
  // This exit code means that the child could not give up its capabilities, so yaro-cli did not
  // run and there is nothing to judge.
  if (result.exitCode == testing::kNotRestricted) {
    GTEST_SKIP() << result.err;
  }
  EXPECT_EQ(result.exitCode, 1);
  // The whole output is compared: the message, one line with the cause, and no prompt, since the
  // download did not get as far as waiting.
  EXPECT_EQ(result.err, "COM-Port bereits belegt!\n" + cause + "\n");
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(std::filesystem::exists(log));
}

// The pid of a program that has ended.
pid_t PidOfAnEndedProgram() {
  ChildProcess ended(YARO_CLI_PATH, {"--help"});
  // The pid is taken before Finish, which waits for the program to end. Afterwards the number
  // belongs to a program that is gone.
  const pid_t pid = ended.Pid();
  ended.Finish();
  return pid;
}

// What lies at the place of the device's lock file before the download.
enum class Content {
  PidOfAnEndedProgram,
  PidOne,  // init, which runs as root
  PidOfAnotherUsersRunningProgram,
  TextWithoutAPid,
  Empty,
  Folder,
  // The download's own pid, written by its process before it becomes yaro-cli: left by an
  // ended process whose number the new one got.
  ItsOwnPid,
};

struct StaleLockFileCase {
  const char* name;
  Content content;
  // Whose the lock file is; the test's own user when none. Another user's lies in a folder with
  // the sticky bit, as /tmp and /run/lock are, where the diver may not remove it.
  std::optional<uid_t> owner;
  bool kept;  // still there after the download, unchanged
};

void PrintTo(const StaleLockFileCase& c, std::ostream* out) {
  *out << c.name;
}

class CliStaleLockFileTest : public ::testing::TestWithParam<StaleLockFileCase> {};

// A lock file holds the port only for a live process of its owner: whatever else lies there,
// whoever put it there, holds nothing and the download goes ahead. The diver's own is replaced;
// one that the folder keeps stays, and the flock and the exclusive mode guard the port without
// it. Another user's is tried with the download run as the diver, a third user.
TEST_P(CliStaleLockFileTest, IsNoObstacle) {
  const StaleLockFileCase& c = GetParam();
  const bool asTheDiver = c.owner.has_value();
  if ((asTheDiver || c.content == Content::PidOfAnotherUsersRunningProgram) && ::geteuid() != 0) {
    GTEST_SKIP() << "only root can leave a lock file of another user and download as a third";
  }
  TempFolder folder;
  SerialSim sim({"--fast"});
  const std::string program = folder.File("yaro-cli");
  std::filesystem::copy_file(YARO_CLI_PATH, program);
  const std::string lockFile = sim.LockFile();
  std::unique_ptr<ChildProcess> running;
  std::string text;
  switch (c.content) {
    case Content::PidOfAnEndedProgram:
      text = PidText(PidOfAnEndedProgram());
      break;
    case Content::PidOne:
      text = PidText(1);
      break;
    case Content::PidOfAnotherUsersRunningProgram:
      running = StartedProgram(kOwner);
      text = PidText(running->Pid());
      break;
    case Content::TextWithoutAPid:
      text = "minicom\n";
      break;
    case Content::Empty:
    case Content::Folder:
    case Content::ItsOwnPid:
      break;
  }
  if (c.content == Content::Folder) {
    std::filesystem::create_directory(lockFile);
  } else if (c.content != Content::ItsOwnPid) {
    testing::WriteText(lockFile, text);
  }
  testing::ChildOptions options;
  if (asTheDiver) {
    ASSERT_EQ(::chmod(sim.lockFolder().path().c_str(), 01777), 0);
    ASSERT_EQ(::chown(lockFile.c_str(), *c.owner, *c.owner), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(sim.device().c_str(), 0666), 0);
    options = AsUser(kDiver);
  } else if (c.content == Content::ItsOwnPid) {
    options.beforeExec = [lockFile] {
      // Only async-signal-safe calls between fork and exec: the digits by hand.
      char digits[11] = "          ";
      for (int pid = ::getpid(), place = 9; pid > 0 && place >= 0; pid /= 10, --place) {
        digits[place] = static_cast<char>('0' + pid % 10);
      }
      digits[10] = '\n';
      const int file = ::open(lockFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (file < 0 || ::write(file, digits, sizeof digits) != sizeof digits) {
        ::_exit(testing::kNotRestricted + 1);
      }
      ::close(file);
    };
  }
  ChildProcess cli(program, {"download", "--port", sim.device(), "--log", folder.File("trip.log")},
                   std::move(options));
  if (!cli.WaitForErrText(kPrompt)) {
    const ProcessResult refused = cli.Finish();
    if (refused.exitCode == testing::kNotRestricted) {
      GTEST_SKIP() << "the download cannot run as user " << kDiver;
    }
    FAIL() << refused.err;
  }
  if (c.content == Content::ItsOwnPid) {
    EXPECT_EQ(testing::ReadText(lockFile), PidText(cli.Pid())) << "the pid it started with";
  }
  // While it waits, the device is its own, also against root: by its lock file where it could
  // put one there, else by the flock.
  const bool replaced = !c.kept && c.content != Content::Folder;
  const ProcessResult second = testing::RunProcess(
      program, {"download", "--port", sim.device(), "--log", folder.File("second.log")});
  EXPECT_EQ(second.err,
            "COM-Port bereits belegt!\n" +
                (replaced ? HeldBy(sim.device(), cli.Pid(), "yaro-cli")
                          : sim.device() + " wird von einem anderen Programm benutzt.") +
                "\n");
  sim.Trigger();
  const ProcessResult result = cli.Finish();
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(std::filesystem::exists(folder.File("trip.log")));
  if (c.content == Content::Folder) {
    EXPECT_TRUE(std::filesystem::is_directory(lockFile)) << "the folder is let be";
  } else if (c.kept) {
    EXPECT_EQ(testing::ReadText(lockFile), text) << "another user's lock file is kept";
  } else {
    EXPECT_FALSE(std::filesystem::exists(lockFile)) << "replaced, and removed at the end";
  }
}

INSTANTIATE_TEST_SUITE_P(
    CliDownload, CliStaleLockFileTest,
    ::testing::Values(
        StaleLockFileCase{"OfAnEndedProgramOfTheDiver", Content::PidOfAnEndedProgram, {}, false},
        StaleLockFileCase{"OfAnEndedProgramOfAnotherUser", Content::PidOfAnEndedProgram, kOwner,
                          true},
        StaleLockFileCase{"WithoutAPid", Content::TextWithoutAPid, {}, false},
        StaleLockFileCase{"Empty", Content::Empty, {}, false},
        StaleLockFileCase{"AFolder", Content::Folder, {}, true},
        StaleLockFileCase{"WithoutAPidOfAnotherUser", Content::TextWithoutAPid, kOwner, true},
        StaleLockFileCase{"EmptyOfAnotherUser", Content::Empty, kOwner, true},
        StaleLockFileCase{"AFolderOfAnotherUser", Content::Folder, kOwner, true},
        StaleLockFileCase{"NamingInitOfAnotherUser", Content::PidOne, kOwner, true},
        StaleLockFileCase{"OfTheDiverNamingAnotherUsersRunningProgram",
                          Content::PidOfAnotherUsersRunningProgram, kDiver, false},
        StaleLockFileCase{"NamingTheDownloadsOwnPid", Content::ItsOwnPid, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct LiveLockFileCase {
  const char* name;
  std::optional<uid_t> owner;    // of the lock file; root when none
  std::optional<uid_t> program;  // who runs the program it names; root when none
  std::optional<uid_t> diver;    // who downloads; root when none
};

void PrintTo(const LiveLockFileCase& c, std::ostream* out) {
  *out << c.name;
}

class CliLiveLockFileTest : public ::testing::TestWithParam<LiveLockFileCase> {};

// A lock file of a live program of its owner holds the port for everyone, and the download names
// that program; root's hold it for any program. The lock file stays as it was.
TEST_P(CliLiveLockFileTest, RefusesThePortNamingTheProgram) {
  const LiveLockFileCase& c = GetParam();
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only root can run programs and downloads as other users";
  }
  PortObstacle obstacle;
  std::filesystem::copy_file(YARO_CLI_PATH, obstacle.Program());
  ASSERT_EQ(::chmod(obstacle.folder().path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(obstacle.device().c_str(), 0666), 0);
  ASSERT_EQ(::chmod(obstacle.LockFolder().c_str(), 01777), 0);
  const pid_t pid = obstacle.StartProgram(c.program);
  const std::string lockFile = obstacle.PutLockFile(PidText(pid));
  const uid_t owner = c.owner.value_or(0);
  ASSERT_EQ(::chown(lockFile.c_str(), owner, owner), 0);
  const std::string log = obstacle.folder().File("trip.log");
  const ProcessResult result =
      ChildProcess(obstacle.Program(), {"download", "--port", obstacle.device(), "--log", log},
                   AsUser(c.diver))
          .Finish(testing::Clock::now() + std::chrono::seconds(20));
  if (result.exitCode == testing::kNotRestricted) {
    GTEST_SKIP() << "the download cannot run as user " << *c.diver;
  }
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "COM-Port bereits belegt!\n" + HeldBy(obstacle.device(), pid) + "\n");
  EXPECT_FALSE(std::filesystem::exists(log));
  EXPECT_EQ(testing::ReadText(lockFile), PidText(pid));
}

INSTANTIATE_TEST_SUITE_P(
    CliDownload, CliLiveLockFileTest,
    ::testing::Values(LiveLockFileCase{"OfAnotherUsersProgramForTheDiver", kOwner, kOwner, kDiver},
                      LiveLockFileCase{"OfAnotherUsersProgramForRoot", kOwner, kOwner, {}},
                      LiveLockFileCase{"OfRootForAnotherUsersProgram", {}, kOwner, kDiver},
                      LiveLockFileCase{"OfRootsProgramForTheDiver", {}, {}, kDiver}),
    [](const auto& info) { return std::string(info.param.name); });

// The group that may open the device, as the system names it.
std::string GroupOf(const std::string& device) {
  // The mode alone does not tell the group, so stat fetches the id that belongs to the device.
  struct stat info {};
  ::stat(device.c_str(), &info);
  // Returns null for an id without an entry in the group database; the number then serves as the
  // name, so that 1234 gives "1234".
  const group* owner = ::getgrgid(info.st_gid);
  return owner != nullptr ? owner->gr_name : std::to_string(info.st_gid);
}

INSTANTIATE_TEST_SUITE_P(
    CliDownload, CliPortCauseTest,
    ::testing::Values(
        PortCauseCase{"NoDeviceAtThePath",
                      [](PortObstacle& o) {
                        const std::string path = o.folder().File("ttyUSB7");
                        return std::pair{path, "An " + path + " ist kein Gerät angeschlossen."};
                      },
                      false},
        PortCauseCase{"ComLinkToAnUnpluggedAdapter",
                      [](PortObstacle& o) {
                        const std::string gone = o.folder().File("ttyUSB0");
                        o.Link("COM2", gone);
                        return std::pair{std::string("COM2"),
                                         "An COM2 (" + gone + ") ist kein Gerät angeschlossen."};
                      },
                      false},
        PortCauseCase{"DeniedToAllButTheGroup",
                      [](PortObstacle& o) {
                        ::chmod(o.device().c_str(), 0060);
                        o.Link("COM1", o.device());
                        return std::pair{std::string("COM1"),
                                         "Der Zugriff auf " + o.device() +
                                             " wurde verweigert; Mitglieder der Gruppe " +
                                             GroupOf(o.device()) + " dürfen ihn öffnen."};
                      },
                      true},
        PortCauseCase{
            "DeniedToAll",
            [](PortObstacle& o) {
              ::chmod(o.device().c_str(), 0000);
              return std::pair{o.device(), "Der Zugriff auf " + o.device() + " wurde verweigert."};
            },
            true},
        PortCauseCase{"FlockOfAnotherProgram",
                      [](PortObstacle& o) {
                        EXPECT_EQ(::flock(o.Hold(), LOCK_EX | LOCK_NB), 0);
                        return std::pair{o.device(),
                                         o.device() + " wird von einem anderen Programm benutzt."};
                      },
                      false},
        PortCauseCase{"ExclusiveModeOfAnotherProgramWithRootsCapabilities",
                      [](PortObstacle& o) {
                        EXPECT_EQ(::ioctl(o.Hold(), TIOCEXCL), 0);
                        return std::pair{o.device(),
                                         o.device() + " wird von einem anderen Programm benutzt."};
                      },
                      false},
        // Held for a minute already: Qt would take the file for stale by its age alone.
        PortCauseCase{
            "UucpLockFileOfARunningProgram",
            [](PortObstacle& o) {
              const pid_t pid = o.StartProgram();
              o.WriteLockFile(pid, std::chrono::seconds(60));
              o.Link("COM1", o.device());
              return std::pair{std::string("COM1"), HeldBy("COM1 (" + o.device() + ")", pid)};
            },
            false},
        // Another user chose the name: no escape sequence of it reaches the diver's terminal.
        PortCauseCase{
            "UucpLockFileOfAProgramWithAnEscapeSequenceInItsName",
            [](PortObstacle& o) {
              const pid_t pid = o.StartProgramNamed("x\x1b]0;owned\x07\x1b[2J");
              o.WriteLockFile(pid, std::chrono::seconds(0));
              return std::pair{o.device(), HeldBy(o.device(), pid, "x\\x1B]0;owned\\x07\\x1B[2J")};
            },
            false},
        PortCauseCase{"NoLockFolder",
                      [](PortObstacle& o) {
                        std::filesystem::remove_all(o.LockFolder());
                        return std::pair{o.device(), "Für " + o.device() +
                                                         " lässt sich keine Sperrdatei anlegen: "
                                                         "Kein Sperrordner nimmt eine Datei auf (" +
                                                         o.LockFolder() + ")."};
                      },
                      false},
        PortCauseCase{"ReadOnlyLockFolder",
                      [](PortObstacle& o) {
                        ::chmod(o.LockFolder().c_str(), 0555);
                        return std::pair{o.device(), "Für " + o.device() +
                                                         " lässt sich keine Sperrdatei anlegen: "
                                                         "Kein Sperrordner nimmt eine Datei auf (" +
                                                         o.LockFolder() + ")."};
                      },
                      true},
        PortCauseCase{"NoTerminal",
                      [](PortObstacle& o) {
                        const std::string file = o.folder().File("plain");
                        testing::WriteText(file, "not a terminal");
                        return std::pair{file, file +
                                                   " lässt sich nicht öffnen: Das ist keine "
                                                   "serielle Schnittstelle."};
                      },
                      false},
        // Folders with names shorter than "/dev/": no lock file name may be cut from them.
        PortCauseCase{"TheRootFolder", [](PortObstacle&) { return NotATerminal("/", "/"); }, false},
        PortCauseCase{"TheDevFolder", [](PortObstacle&) { return NotATerminal("/dev", "/dev"); },
                      false},
        PortCauseCase{"TheDevFolderWithASlash",
                      [](PortObstacle&) { return NotATerminal("/dev/", "/dev/ (/dev)"); }, false},
        PortCauseCase{"TheTmpFolder", [](PortObstacle&) { return NotATerminal("/tmp", "/tmp"); },
                      false},
        PortCauseCase{"ComLinkToTheTmpFolder",
                      [](PortObstacle& o) {
                        o.Link("COM1", "/tmp");
                        return NotATerminal("COM1", "COM1 (/tmp)");
                      },
                      false},
        // Opening it would make a new terminal and wait on it for good.
        PortCauseCase{"ThePseudoTerminalMaster",
                      [](PortObstacle&) { return NotATerminal("/dev/ptmx", "/dev/ptmx"); }, false}),
    [](const ::testing::TestParamInfo<PortCauseCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace yaro
