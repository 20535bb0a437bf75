// yaro-cli download --only-new against yaro-sim, with earlier downloads put into the test's own
// archive: the list shows every dive and the number of new ones; the logbook and the UDDF file
// take only those; without one nothing is written. A download counts when its list was accepted,
// whatever its PC clock said.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <regex>

#include "archive/new_dives.h"
#include "archive_on_disk/archive_reading.h"
#include "archive_on_disk/archive_store.h"
#include "support/child_process.h"
#include "support/earlier_sample_downloads.h"
#include "support/serial_sim.h"
#include "support/temp_folder.h"
#include "support/uddf_reading.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::FarAway;
using testing::ProcessResult;
using testing::SampleDives;
using testing::SampleImage;
using testing::SerialSim;
using testing::TempFolder;
using testing::WithOtherNewestDives;

constexpr const char* kPrompt = "Datenübertragung am Aladin starten!";

// A download placed in the archive before yaro-cli runs: how many of its newest dives differ from
// the sample's, and how its list ended.
struct Earlier {
  int otherNewestDives;
  ListEnd end;
};

// With seeds that differ in 3 and in 1 of the newest dives, a sample dive is new only if both lack
// it. The expected count is therefore 1, the smaller number, not the sum 4.
struct OnlyNewCase {
  const char* name;
  std::vector<Earlier> earlier;
  int otherNewestDivesNew;  // the new dives: the sample's dives that every accepted one lacks
  // When set, the expected count is SampleDives() and otherNewestDivesNew is not read.
  bool allNew;
};

class OnlyNewTest : public ::testing::TestWithParam<OnlyNewCase> {};

// Combines the count from two header bytes, low byte first: 8 and 0 give 8, while 1 and 1 would
// give 257. A file too short to hold both gives -1, which can match no expected count.
int LogbookDives(const std::string& path) {
  const std::vector<std::uint8_t> bytes = testing::ReadBytes(path);
  return bytes.size() < 8 ? -1 : bytes[6] + 256 * bytes[7];
}

// The dive numbers of the logbook's records: a 12-byte header, then per dive a 52-byte record
// (its number at 36, its profile's length at 50, both little-endian) and the profile bytes.
std::vector<int> LogbookDiveNumbers(const std::string& path) {
  const std::vector<std::uint8_t> bytes = testing::ReadBytes(path);
  std::vector<int> numbers;
  for (std::size_t at = 12; at + 52 <= bytes.size();
       at += 52 + static_cast<std::size_t>(bytes[at + 50] + 256 * bytes[at + 51])) {
    numbers.push_back(bytes[at + 36] + 256 * bytes[at + 37]);
  }
  return numbers;
}

std::vector<int> UddfDiveNumbers(const std::string& path) {
  std::vector<int> numbers;
  for (const std::string& text :
       testing::TextsAt(testing::ReadElements(QByteArray::fromStdString(testing::ReadText(path))),
                        "uddf/profiledata/repetitiongroup/dive/informationbeforedive/divenumber")) {
    numbers.push_back(std::stoi(text));
  }
  return numbers;
}

// Compares the full element path, so that an element named dive at another place in the document
// does not count.
long UddfDives(const std::string& path) {
  const auto elements = testing::ReadElements(QByteArray::fromStdString(testing::ReadText(path)));
  return std::count_if(elements.begin(), elements.end(), [](const auto& element) {
    return element.path == "uddf/profiledata/repetitiongroup/dive";
  });
}

TEST_P(OnlyNewTest, WritesOnlyTheDivesNoAcceptedDownloadHolds) {
  const OnlyNewCase& c = GetParam();
  TempFolder home;
  const fs::path archive = home.path() / "data" / "yaro" / "archive";
  for (std::size_t i = 0; i < c.earlier.size(); ++i) {
    ArchiveDownload(archive, WithOtherNewestDives(c.earlier[i].otherNewestDives),
                    {FarAway(static_cast<int>(i)), {}, c.earlier[i].end});
  }
  const int expectedNew = c.allNew ? SampleDives() : c.otherNewestDivesNew;
  SerialSim sim({"--fast"});
  const std::string log = home.File("new.log");
  const std::string uddf = home.File("new.uddf");
  ChildProcess cli(YARO_CLI_PATH,
                   {"download", "--port", sim.device(), "--only-new", "--log", log, "--uddf", uddf},
                   testing::WithStreams(testing::Stream::DevNull(), testing::Stream::Pipe(),
                                        testing::Stream::Pipe(),
                                        {"XDG_DATA_HOME=" + (home.path() / "data").string()}));
  if (cli.WaitForErrText(kPrompt)) {
    sim.Trigger();
  }
  const ProcessResult result = cli.Finish();
  ASSERT_EQ(result.exitCode, 0) << result.err;

  const std::regex diveLine("^[0-9]{2,}[* ] ");
  long listed = 0;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    listed += std::regex_search(line, diveLine) ? 1 : 0;
  }
  EXPECT_EQ(listed, SampleDives()) << "the list shows every dive";
  const std::string count =
      expectedNew == 1 ? "1 neuer Tauchgang\n" : std::to_string(expectedNew) + " neue Tauchgänge\n";
  EXPECT_NE(result.out.find(count), std::string::npos) << result.out;
  if (expectedNew == 0) {
    EXPECT_NE(result.out.find("Keine neuen Tauchgänge: Es wird keine Datei geschrieben.\n"),
              std::string::npos)
        << result.out;
    EXPECT_FALSE(fs::exists(log));
    EXPECT_FALSE(fs::exists(uddf));
  } else {
    EXPECT_EQ(LogbookDives(log), expectedNew);
    EXPECT_EQ(UddfDives(uddf), expectedNew);
    // The newest of the list, numbered in both files as the list numbers them.
    std::vector<int> newest(static_cast<std::size_t>(expectedNew));
    std::iota(newest.begin(), newest.end(), SampleDives() - expectedNew + 1);
    EXPECT_EQ(LogbookDiveNumbers(log), newest);
    EXPECT_EQ(UddfDiveNumbers(uddf), newest);
  }
  const ArchiveContents after = ReadArchive(archive, "034721");
  ASSERT_EQ(after.downloads.size(), c.earlier.size() + 1);
  EXPECT_EQ(after.downloads.front().bytes, SampleImage()) << "this download, the oldest by name";
  EXPECT_EQ(after.downloads.front().record.end, ListEnd::Accepted);
}

// The last case seeds three downloads that hold all the sample's dives. As none of them ended
// accepted, every dive still counts as new.
INSTANTIATE_TEST_SUITE_P(
    Archives, OnlyNewTest,
    ::testing::Values(
        OnlyNewCase{"AnEmptyArchiveMakesEveryDiveNew", {}, 0, true},
        OnlyNewCase{"TheSameDivesAcceptedUnderAnotherPcClock", {{0, ListEnd::Accepted}}, 0, false},
        OnlyNewCase{"AnEarlierDownloadWithoutTheNewestThree", {{3, ListEnd::Accepted}}, 3, false},
        OnlyNewCase{"TheNewestOneOnlyOnceOfTwo",
                    {{3, ListEnd::Accepted}, {1, ListEnd::Accepted}},
                    1,
                    false},
        OnlyNewCase{"ListsNotAcceptedOrFilesNotWrittenDoNotCount",
                    {{0, ListEnd::Cancelled}, {0, ListEnd::NotWritten}, {0, ListEnd::Open}},
                    0,
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// A file where the archive should be: the download says that the archive cannot be read and
// that every dive counts as new, and writes them all.
TEST(OnlyNew, AnArchiveThatCannotBeReadIsSaidAndEveryDiveWritten) {
  TempFolder home;
  const fs::path archive = home.path() / "data" / "yaro" / "archive";
  fs::create_directories(archive.parent_path());
  testing::WriteText(archive.string(), "not a folder");
  SerialSim sim({"--fast"});
  const std::string log = home.File("new.log");
  ChildProcess cli(YARO_CLI_PATH,
                   {"download", "--port", sim.device(), "--only-new", "--no-archive", "--log", log},
                   testing::WithStreams(testing::Stream::DevNull(), testing::Stream::Pipe(),
                                        testing::Stream::Pipe(),
                                        {"XDG_DATA_HOME=" + (home.path() / "data").string()}));
  if (cli.WaitForErrText(kPrompt)) {
    sim.Trigger();
  }
  const ProcessResult result = cli.Finish();
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.err.find("Das Archiv " + archive.string() +
                            " kann nicht gelesen werden: Es ist kein Ordner. Jeder Tauchgang "
                            "gilt als neu.\n"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(LogbookDives(log), SampleDives());
}

}  // namespace
}  // namespace yaro
