// yaro-cli convert run as the built program on a folder it may not write and on a disk that
// fills up: the message the diver reads, and no part of a logbook left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/fault_injection.h"
#include "support/child_process.h"
#include "support/sample_image_file.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::TempFolder;

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    names.push_back(item.path().filename().string());
  }
  return names;
}

struct Fault {
  const char* name;
  testing::Restrictions restrictions;
  std::function<std::string(const std::string& log)> message;
  // Only the folder's fault takes away the right to write there; a full disk needs that right.
  bool readOnlyFolder = false;
};

class CliLogbookFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(CliLogbookFaultTest, ReportsAfterTheListAndLeavesTheFolderAsItWas) {
  TempFolder folder;
  const std::string logbooks = folder.File("logbooks");
  std::filesystem::create_directory(logbooks);
  testing::WriteText(logbooks + "/older.log", "last year's dives");
  if (GetParam().readOnlyFolder) {
    ::chmod(logbooks.c_str(), 0555);
  }
  const std::string log = logbooks + "/trip.log";

  testing::ChildProcess cli(YARO_CLI_PATH,
                            {"convert", testing::SampleImagePath(), "--log", log, "--transfer-time",
                             "2026-05-03 12:18:00"},
                            testing::Restricted(GetParam().restrictions));
  const testing::ProcessResult result = cli.Finish();
  if (result.exitCode == testing::kNotRestricted) {
    GTEST_SKIP() << result.err;
  }
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, GetParam().message(log));
  EXPECT_NE(result.out.find("Tauchgänge: 8\n"), std::string::npos)
      << "the list is shown before the file is written";
  EXPECT_EQ(Names(logbooks), std::vector<std::string>{"older.log"});
  EXPECT_EQ(testing::ReadText(logbooks + "/older.log"), "last year's dives");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliLogbookFaultTest,
    ::testing::Values(
        Fault{"ReadOnlyFolder",
              {.withoutCapabilities = true, .fileSizeLimit = {}},
              [](const std::string&) { return std::string("Fehler bei Dateizugriff !\n"); },
              true},
        // The file size limit fails the write at that byte, as a full disk does.
        Fault{"DiskFullAtTheFirstByte",
              {.withoutCapabilities = false, .fileSizeLimit = 0},
              [](const std::string& log) {
                return "Fehler beim Schreiben der Datei " + log + ": Die Datei ist zu groß\n";
              }},
        Fault{"DiskFullInTheFirstRecord",
              {.withoutCapabilities = false, .fileSizeLimit = 40},
              [](const std::string& log) {
                return "Fehler beim Schreiben der Datei " + log + ": Die Datei ist zu groß\n";
              }}),
    [](const auto& info) { return std::string(info.param.name); });

// The logbook is written, then the UDDF file fails: the diver hears why, and that the logbook is
// there, whole.
struct UddfFault {
  const char* name;
  testing::Restrictions restrictions;
  std::function<void(const std::string& uddf)> arrange;
  std::function<std::string(const std::string& uddf)> reason;
};

class CliUddfFaultTest : public ::testing::TestWithParam<UddfFault> {};

TEST_P(CliUddfFaultTest, SaysWhyAndThatTheLogbookIsWritten) {
  TempFolder folder;
  const std::string log = folder.File("trip.log");
  const std::string uddf = folder.File("trip.uddf");
  GetParam().arrange(uddf);
  std::vector<std::string> before = Names(folder.path().string());
  std::sort(before.begin(), before.end());

  testing::ChildProcess cli(YARO_CLI_PATH,
                            {"convert", testing::SampleImagePath(), "--log", log, "--uddf", uddf,
                             "--transfer-time", "2026-05-03 12:18:00"},
                            testing::Restricted(GetParam().restrictions));
  const testing::ProcessResult result = cli.Finish();
  if (result.exitCode == testing::kNotRestricted) {
    GTEST_SKIP() << result.err;
  }
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, GetParam().reason(uddf) + "\nDas Logbuch " + log + " wurde geschrieben.\n");
  EXPECT_NE(result.out.find("Tauchgänge: 8\n"), std::string::npos);
  const std::vector<std::uint8_t> logbook = testing::ReadBytes(log);
  ASSERT_EQ(logbook.size(), 1615u) << "the whole logbook";
  EXPECT_EQ(logbook[6], 8) << "eight dives in its header";
  std::vector<std::string> after = Names(folder.path().string());
  std::erase(after, "trip.log");
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before) << "no UDDF file, no temporary file";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliUddfFaultTest,
    ::testing::Values(UddfFault{
                          "FolderAtTheUddfPath",
                          {.withoutCapabilities = false, .fileSizeLimit = {}},
                          [](const std::string& uddf) { std::filesystem::create_directory(uddf); },
                          [](const std::string& uddf) {
                            return "Die Datei " + uddf +
                                   " kann nicht angelegt werden: Ein Ordner steht an ihrer Stelle";
                          }},
                      // Room for the 1615 bytes of the logbook, not for the UDDF file after it.
                      UddfFault{"DiskFullAfterTheLogbook",
                                {.withoutCapabilities = false, .fileSizeLimit = 1615},
                                [](const std::string&) {},
                                [](const std::string& uddf) {
                                  return "Fehler beim Schreiben der Datei " + uddf +
                                         ": Die Datei ist zu groß";
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
