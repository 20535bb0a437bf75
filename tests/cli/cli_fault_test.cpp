// yaro-cli convert run as the built program on a folder it may not write and on a disk that
// fills up: the message the diver reads, and no part of a logbook left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "support/child_process.h"
#include "support/fault_injection.h"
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
};

class CliLogbookFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(CliLogbookFaultTest, ReportsAfterTheListAndLeavesTheFolderAsItWas) {
  TempFolder folder;
  const std::string logbooks = folder.File("logbooks");
  std::filesystem::create_directory(logbooks);
  testing::WriteText(logbooks + "/older.log", "last year's dives");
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

// An output whose folder cannot take the file: refused before the image is read or the port is
// opened, with the path and the reason, and nothing is written, not even the other outputs.
// The test's folder holds "plain", a file, "locked", a folder that may not be written, and
// "shut", a folder that may not be searched, with a folder "inner" in it.
struct FolderCase {
  const char* name;
  const char* command;  // "convert" or "download"
  const char* option;   // the output that goes to the bad path; the others go beside "plain"
  const char* path;     // in the test's folder
  const char* folder;   // the one the message names, in the test's folder
  std::string (*reason)(const std::string& folder);
  bool withoutCapabilities;
};

class CliOutputFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(CliOutputFolderTest, IsRefusedBeforeAnythingIsReadOrWaitedFor) {
  const FolderCase& c = GetParam();
  TempFolder folder;
  testing::WriteText(folder.File("plain"), "a file");
  std::filesystem::create_directory(folder.File("locked"));
  ::chmod(folder.File("locked").c_str(), 0555);
  std::filesystem::create_directories(folder.File("shut/inner"));
  ::chmod(folder.File("shut").c_str(), 0000);
  std::vector<std::string> before = Names(folder.path().string());
  std::sort(before.begin(), before.end());

  // A port that does not exist: a download that got as far as the port would say so instead.
  std::vector<std::string> args =
      std::string(c.command) == "convert"
          ? std::vector<std::string>{"convert", testing::SampleImagePath(), "--transfer-time",
                                     "2026-05-03 12:18:00"}
          : std::vector<std::string>{"download", "--port", folder.File("ttyNONE")};
  const std::string path = folder.File(c.path);
  const std::vector<std::pair<std::string, std::string>> outputs = {
      {"--log", "trip.log"}, {"--uddf", "trip.uddf"}, {"--dump", "image.bin"}};
  for (const auto& [option, name] : outputs) {
    if (option == c.option) {
      args.insert(args.end(), {option, path});
    } else if (option != "--dump" || std::string(c.command) == "download") {
      args.insert(args.end(), {option, folder.File(name)});
    }
  }

  testing::ChildProcess cli(
      YARO_CLI_PATH, args,
      testing::Restricted({.withoutCapabilities = c.withoutCapabilities, .fileSizeLimit = {}}));
  const testing::ProcessResult result = cli.Finish();
  if (result.exitCode == testing::kNotRestricted) {
    GTEST_SKIP() << result.err;
  }
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Fehler bei Dateizugriff !\nDie Datei " + path +
                            " kann nicht angelegt werden: " + c.reason(folder.File(c.folder)) +
                            ".\n");
  EXPECT_EQ(result.out, "");
  std::vector<std::string> after = Names(folder.path().string());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
  EXPECT_EQ(Names(folder.File("locked")), std::vector<std::string>{});
}

std::string Missing(const std::string& folder) {
  return "Der Ordner " + folder + " ist nicht vorhanden";
}

std::string NoFolder(const std::string& folder) {
  return folder + " ist kein Ordner";
}

std::string ReadOnly(const std::string& folder) {
  return "In den Ordner " + folder +
         " darf nicht geschrieben werden (Der Zugriff ist nicht erlaubt)";
}

std::string NotSearchable(const std::string& folder) {
  return "Der Ordner " + folder + " ist nicht zu erreichen (Der Zugriff ist nicht erlaubt)";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliOutputFolderTest,
    ::testing::Values(FolderCase{"ConvertsLogbookInAMissingFolder", "convert", "--log",
                                 "none/trip.log", "none", Missing, false},
                      FolderCase{"ConvertsUddfFileBelowAFile", "convert", "--uddf",
                                 "plain/trip.uddf", "plain", NoFolder, false},
                      FolderCase{"ConvertsLogbookInAReadOnlyFolder", "convert", "--log",
                                 "locked/trip.log", "locked", ReadOnly, true},
                      FolderCase{"DownloadsLogbookInAMissingFolder", "download", "--log",
                                 "none/trip.log", "none", Missing, false},
                      FolderCase{"DownloadsLogbookTwoMissingFoldersDown", "download", "--log",
                                 "none/deeper/trip.log", "none/deeper", Missing, false},
                      FolderCase{"DownloadsUddfFileInAReadOnlyFolder", "download", "--uddf",
                                 "locked/trip.uddf", "locked", ReadOnly, true},
                      FolderCase{"DownloadsDumpInAMissingFolder", "download", "--dump",
                                 "none/image.bin", "none", Missing, false},
                      FolderCase{"DownloadsDumpBelowAFolderThatMayNotBeSearched", "download",
                                 "--dump", "shut/inner/image.bin", "shut/inner", NotSearchable,
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
