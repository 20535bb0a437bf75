// yaro-cli download keeps every received image in the archive, against yaro-sim on a
// pseudo-terminal, with XDG_DATA_HOME in a temporary folder: the image byte for byte, the record
// with how the list ended, a failed image apart, --no-archive, and an archive that cannot be
// made, which still gives the logbook.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "archive/archive_names.h"
#include "archive/archive_record.h"
#include "support/child_process.h"
#include "support/fault_injection.h"
#include "support/sample_image_file.h"
#include "support/serial_sim.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::FilesIn;
using testing::ProcessResult;
using testing::ReadBytes;
using testing::SerialSim;
using testing::TempFolder;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kPrompt = "Datenübertragung am Aladin starten!";

Bytes SampleImage() {
  return ReadBytes(testing::SampleImagePath());
}

// The test's own data folder, as XDG_DATA_HOME; the archive lies in it.
struct DataHome {
  TempFolder folder;
  fs::path archive() const { return folder.path() / "data" / "yaro" / "archive"; }
  std::string variable() const { return "XDG_DATA_HOME=" + (folder.path() / "data").string(); }
};

// The diver starts the transfer once yaro-cli asks for it.
ProcessResult Download(SerialSim& sim, const DataHome& home, std::vector<std::string> args,
                       testing::ChildOptions options = {}) {
  options.environment.push_back(home.variable());
  args.insert(args.begin(), {"download", "--port", sim.device()});
  ChildProcess cli(YARO_CLI_PATH, args, std::move(options));
  if (cli.WaitForErrText(kPrompt)) {
    sim.Trigger();
  }
  return cli.Finish();
}

// The one download of the sample computer in the archive: its image and its record, by name.
struct ArchivedFiles {
  fs::path image;
  fs::path record;
};

ArchivedFiles TheOneDownload(const DataHome& home) {
  const std::vector<fs::path> files = FilesIn(home.archive() / "034721");
  EXPECT_EQ(files.size(), 2u);
  if (files.size() != 2) {
    return {};
  }
  EXPECT_EQ(files[0].extension(), ".bin");
  EXPECT_EQ(files[1].extension(), ".txt");
  EXPECT_EQ(files[0].stem(), files[1].stem());
  return {files[0], files[1]};
}

TEST(CliDownloadArchive, KeepsTheImageAsReceivedAndRecordsTheAcceptedList) {
  DataHome home;
  SerialSim sim({"--fast"});
  const ProcessResult result = Download(sim, home, {"--log", home.folder.File("trip.log")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const ArchivedFiles archived = TheOneDownload(home);
  EXPECT_EQ(ReadBytes(archived.image), SampleImage());

  const std::string text = testing::ReadText(archived.record);
  EXPECT_TRUE(std::regex_match(text, std::regex("yaro-archive-record 1\n"
                                                "transfer-time [0-9-]{10} [0-9:]{8}\n"
                                                "end accepted\n")))
      << text;
  const ArchiveRecord record = ReadArchiveRecord(text);
  EXPECT_EQ(DownloadName(record.transferTime, 1), archived.image.stem())
      << "the image is named by the transfer time of its record";
  for (const fs::path& folder : {home.archive(), home.archive() / "034721"}) {
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
  }
  EXPECT_EQ(result.err.find("archiviert"), std::string::npos) << result.err;
}

// A logbook that appears at the path while the download waits is not replaced: the dives are in
// the archive, and the record says that the file was not written.
TEST(CliDownloadArchive, ALogbookNotWrittenIsRecordedAsSo) {
  DataHome home;
  SerialSim sim({"--fast"});
  const std::string log = home.folder.File("trip.log");
  ChildProcess cli(YARO_CLI_PATH, {"download", "--port", sim.device(), "--log", log},
                   testing::WithStreams(testing::Stream::DevNull(), testing::Stream::Pipe(),
                                        testing::Stream::Pipe(), {home.variable()}));
  ASSERT_TRUE(cli.WaitForErrText(kPrompt));
  testing::WriteText(log, "another program's file");
  sim.Trigger();
  const ProcessResult result = cli.Finish();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("Fehler: Datei existiert!\n"), std::string::npos) << result.err;
  const ArchivedFiles archived = TheOneDownload(home);
  EXPECT_EQ(ReadBytes(archived.image), SampleImage());
  EXPECT_EQ(ReadArchiveRecord(testing::ReadText(archived.record)).end, ListEnd::NotWritten);
}

TEST(CliDownloadArchive, AnImageThatFailsItsCheckGoesToTheFailedFolder) {
  DataHome home;
  Bytes bad = SampleImage();
  bad[1000] ^= 0x01;  // a ring byte: the checksum no longer matches
  const std::string badFile = home.folder.File("bad.bin");
  testing::WriteBytes(badFile, bad);
  SerialSim sim({badFile, "--fast"});
  const ProcessResult result = Download(sim, home, {"--log", home.folder.File("trip.log")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("Fehler bei der Datenübertragung!"), std::string::npos) << result.err;
  const std::vector<fs::path> failed = FilesIn(home.archive() / "failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(ReadBytes(failed[0]), bad);
  EXPECT_TRUE(ReadDownloadName(failed[0].stem().string()).has_value()) << failed[0];
  EXPECT_EQ(FilesIn(home.archive()), std::vector<fs::path>{home.archive() / "failed"})
      << "no download of the computer";
}

TEST(CliDownloadArchive, NoArchiveKeepsNothing) {
  DataHome home;
  SerialSim sim({"--fast"});
  const ProcessResult result =
      Download(sim, home, {"--log", home.folder.File("trip.log"), "--no-archive"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(fs::exists(home.folder.File("trip.log")));
  EXPECT_FALSE(fs::exists(home.folder.path() / "data"));
}

TEST(CliConvert, DoesNotArchive) {
  DataHome home;
  ChildProcess cli(YARO_CLI_PATH,
                   {"convert", testing::SampleImagePath(), "--log", home.folder.File("trip.log")},
                   testing::WithStreams(testing::Stream::DevNull(), testing::Stream::Pipe(),
                                        testing::Stream::Pipe(), {home.variable()}));
  const ProcessResult result = cli.Finish();
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_FALSE(fs::exists(home.folder.path() / "data"));
}

// The data folder may not be written (root without its capabilities too): one line says so, and
// the logbook is written as without the archive.
TEST(CliDownloadArchive, AnArchiveThatCannotBeMadeStillGivesTheLogbook) {
  DataHome home;
  fs::create_directory(home.folder.path() / "data");
  fs::permissions(home.folder.path() / "data", fs::perms::owner_read | fs::perms::owner_exec);
  SerialSim sim({"--fast"});
  const std::string log = home.folder.File("trip.log");
  const ProcessResult result =
      Download(sim, home, {"--log", log},
               testing::Restricted({.withoutCapabilities = true, .fileSizeLimit = {}}));
  if (result.exitCode == testing::kNotRestricted) {
    GTEST_SKIP() << result.err;
  }
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string folder = (home.folder.path() / "data" / "yaro").string();
  EXPECT_NE(result.err.find("Die Übertragung wird nicht archiviert: Der Ordner " + folder +
                            " kann nicht angelegt werden: Der Zugriff ist nicht erlaubt\n"),
            std::string::npos)
      << result.err;
  const Bytes written = ReadBytes(log);
  ASSERT_GE(written.size(), 12u);
  EXPECT_EQ(written[6], 8) << "eight dives in the header";
  EXPECT_EQ(FilesIn(home.folder.path() / "data"), std::vector<fs::path>{});
}

}  // namespace
}  // namespace yaro
