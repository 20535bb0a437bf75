// yaro-cli printing into an output that fails: a full disk (/dev/full) or a pipe whose reader has
// gone. The failure is reported with exit code 1 and says whether the logbook was written; it
// never ends silently, neither with exit code 0 nor killed by SIGPIPE.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "support/child_process.h"
#include "support/sample_image_file.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::TempFolder;

enum class Output { FullDisk, ClosedPipe };

// Runs yaro-cli with its standard output on the failing output, and SIGPIPE at its default
// action, as a shell starts it.
testing::ProcessResult RunInto(Output output, const std::vector<std::string>& args) {
  int pipe[2] = {-1, -1};
  testing::ChildOptions options;
  if (output == Output::FullDisk) {
    options.out = testing::Stream::File("/dev/full");
  } else {
    EXPECT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    ::close(pipe[0]);
    options.out = testing::Stream::Descriptor(pipe[1]);
  }
  options.beforeExec = [] { ::signal(SIGPIPE, SIG_DFL); };
  testing::ProcessResult result = testing::ChildProcess(YARO_CLI_PATH, args, options).Finish();
  if (pipe[1] >= 0) {
    ::close(pipe[1]);
  }
  return result;
}

struct OutputCase {
  const char* name;
  Output output;
  const char* command;
  const char* log;  // "" for info; a name in the test's folder, or one in a missing folder
  std::string (*message)(const std::string& log);
  bool written;
  bool folderAtTheLogbooksPath = false;  // the logbook then fails after the list
};

std::string Reason(Output output) {
  return output == Output::FullDisk ? "Der Datenträger ist voll"
                                    : "Der Empfänger hat die Verbindung geschlossen";
}

std::string FailedOutput(Output output) {
  return "Die Ausgabe kann nicht geschrieben werden: " + Reason(output) + ". ";
}

class CliOutputTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(CliOutputTest, IsAnErrorThatSaysWhetherTheLogbookWasWritten) {
  const OutputCase& c = GetParam();
  TempFolder folder;
  const std::string log = *c.log == '\0' ? "" : folder.File(c.log);
  if (c.folderAtTheLogbooksPath) {
    std::filesystem::create_directory(log);
  }
  std::vector<std::string> args = {c.command, testing::SampleImagePath(), "--transfer-time",
                                   "2026-05-03 12:18:00"};
  if (!log.empty()) {
    args.insert(args.end(), {"--log", log});
  }
  const testing::ProcessResult result = RunInto(c.output, args);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, c.message(log) + FailedOutput(c.output) +
                            (c.written ? "Das Logbuch " + log + " wurde geschrieben.\n"
                                       : std::string("Es wurde kein Logbuch geschrieben.\n")));
  EXPECT_EQ(std::filesystem::is_regular_file(log), c.written);
  if (c.written) {
    EXPECT_GT(std::filesystem::file_size(log), 12u) << "the whole logbook";
  }
}

std::string NoOtherMessage(const std::string&) {
  return "";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliOutputTest,
    ::testing::Values(
        OutputCase{"InfoIntoAFullDisk", Output::FullDisk, "info", "", NoOtherMessage, false},
        OutputCase{"InfoIntoAClosedPipe", Output::ClosedPipe, "info", "", NoOtherMessage, false},
        OutputCase{"ConvertIntoAFullDisk", Output::FullDisk, "convert", "trip.log", NoOtherMessage,
                   true},
        OutputCase{"ConvertIntoAClosedPipe", Output::ClosedPipe, "convert", "trip.log",
                   NoOtherMessage, true},
        OutputCase{"ConvertIntoAClosedPipeAndAFolderAtTheLogbooksPath", Output::ClosedPipe,
                   "convert", "trip.log",
                   [](const std::string&) { return std::string("Fehler bei Dateizugriff !\n"); },
                   false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The same with a UDDF file asked for: the message names each file that was written.
struct UddfOutputCase {
  const char* name;
  bool log;
  bool folderAtTheUddfPath;  // the UDDF file then fails after the logbook
  std::string (*message)(const std::string& log, const std::string& uddf);
};

class CliUddfOutputTest : public ::testing::TestWithParam<UddfOutputCase> {};

TEST_P(CliUddfOutputTest, SaysWhichFilesWereWritten) {
  const UddfOutputCase& c = GetParam();
  TempFolder folder;
  const std::string log = folder.File("trip.log");
  const std::string uddf = folder.File("trip.uddf");
  if (c.folderAtTheUddfPath) {
    std::filesystem::create_directory(uddf);
  }
  std::vector<std::string> args = {"convert",         testing::SampleImagePath(),
                                   "--transfer-time", "2026-05-03 12:18:00",
                                   "--uddf",          uddf};
  if (c.log) {
    args.insert(args.end(), {"--log", log});
  }
  const testing::ProcessResult result = RunInto(Output::FullDisk, args);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, c.message(log, uddf));
  EXPECT_EQ(std::filesystem::exists(log), c.log);
  EXPECT_EQ(std::filesystem::is_regular_file(uddf), !c.folderAtTheUddfPath);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliUddfOutputTest,
    ::testing::Values(UddfOutputCase{"Both", true, false,
                                     [](const std::string& log, const std::string& uddf) {
                                       return FailedOutput(Output::FullDisk) + "Das Logbuch " +
                                              log + " wurde geschrieben. Die UDDF-Datei " + uddf +
                                              " wurde geschrieben.\n";
                                     }},
                      UddfOutputCase{"UddfOnly", false, false,
                                     [](const std::string&, const std::string& uddf) {
                                       return FailedOutput(Output::FullDisk) +
                                              "Es wurde kein Logbuch geschrieben. Die UDDF-Datei " +
                                              uddf + " wurde geschrieben.\n";
                                     }},
                      UddfOutputCase{
                          "TheUddfFileFailedAfterTheLogbook", true, true,
                          [](const std::string& log, const std::string& uddf) {
                            return "Die Datei " + uddf +
                                   " kann nicht angelegt werden: Ein Ordner steht an ihrer "
                                   "Stelle\nDas Logbuch " +
                                   log + " wurde geschrieben.\n" + FailedOutput(Output::FullDisk) +
                                   "Das Logbuch " + log + " wurde geschrieben.\n";
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

// The usage and the version fail like every other printout: exit code 1 and the reason.
struct OwnPrintoutCase {
  const char* name;
  Output output;
  std::vector<std::string> args;
};

class CliOwnPrintoutTest : public ::testing::TestWithParam<OwnPrintoutCase> {};

TEST_P(CliOwnPrintoutTest, IsAnErrorWithTheReason) {
  const OwnPrintoutCase& c = GetParam();
  const testing::ProcessResult result = RunInto(c.output, c.args);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Die Ausgabe kann nicht geschrieben werden: " + Reason(c.output) + ".\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliOwnPrintoutTest,
    ::testing::Values(
        OwnPrintoutCase{"HelpIntoAFullDisk", Output::FullDisk, {"--help"}},
        OwnPrintoutCase{"HelpIntoAClosedPipe", Output::ClosedPipe, {"--help"}},
        OwnPrintoutCase{"HelpAfterACommandIntoAFullDisk", Output::FullDisk, {"convert", "--help"}},
        OwnPrintoutCase{"VersionIntoAFullDisk", Output::FullDisk, {"--version"}},
        OwnPrintoutCase{"VersionIntoAClosedPipe", Output::ClosedPipe, {"--version"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A profile writes no logbook, so its failed printout says nothing of one.
TEST(CliOutput, AProfileIntoAFullDiskSaysOnlyThatTheOutputFailed) {
  const testing::ProcessResult result =
      RunInto(Output::FullDisk, {"profile", testing::SampleImagePath(), "--dive", "8", "--csv",
                                 "--transfer-time", "2024-09-01 14:00:00"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Die Ausgabe kann nicht geschrieben werden: Der Datenträger ist voll.\n");
}

// Printed into a file past the size limit (ulimit -f), with SIGXFSZ at its default action as a
// shell leaves it: a failed write like a full disk, not an end by the signal.
TEST(CliOutput, AReportPastTheFileSizeLimitIsAFailedWrite) {
  TempFolder folder;
  testing::ChildOptions options;
  options.out = testing::Stream::File(folder.File("report.txt"));
  options.beforeExec = [] {
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_DFL);
  };
  const testing::ProcessResult result =
      testing::ChildProcess(YARO_CLI_PATH, {"info", testing::SampleImagePath()}, options).Finish();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "Die Ausgabe kann nicht geschrieben werden: Die Datei ist zu groß. "
            "Es wurde kein Logbuch geschrieben.\n");
}

}  // namespace
}  // namespace yaro
