// yaro-cli history run as the built program over an archive whose downloads were made with PC
// clocks set differently: each dive is dated by the download that first saw it on the computer's
// own clock, and the UDDF file of the history carries that download's image, from which convert
// gives the dive the same date and time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>

#include "archive/archive_names.h"
#include "archive_builder.h"
#include "archive_on_disk/archive_store.h"
#include "support/child_process.h"
#include "support/one_year_plan.h"
#include "support/temp_folder.h"
#include "support/uddf_reading.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;
using testing::Lines;
using testing::OneYearPlan;
using testing::ProcessResult;
using testing::TempFolder;

constexpr int kTenYears = 10 * 365 * 24 * 60 * 60;

// An archive of built downloads in a data folder of the test's own, and yaro-cli run on it.
struct DataHome {
  TempFolder folder;
  std::vector<tools::BuiltDownload> built;

  fs::path archive() const { return folder.path() / "data" / "yaro" / "archive"; }

  void Add(const tools::DiverYears& plan) {
    for (const tools::BuiltDownload& download : tools::BuildDiverYears(plan)) {
      ArchiveDownload(archive(), download.image, {download.transferTime, {}, ListEnd::Accepted});
      built.push_back(download);
    }
  }

  fs::path ArchivedImage(std::size_t download) const {
    return archive() / "034721" / (DownloadName(built[download].transferTime, 1) + ".bin");
  }

  ProcessResult Cli(const std::vector<std::string>& args) const {
    testing::ChildOptions options;
    options.environment = {"XDG_DATA_HOME=" + (folder.path() / "data").string()};
    return testing::ChildProcess(YARO_CLI_PATH, args, options).Finish();
  }
};

// The dives a printed list shows, by their number, each as its line says it without the number
// and without the serial number the history writes behind it: "15.06.2000  08:57  28,30m …".
std::map<int, std::string> ListedDives(const std::string& out) {
  std::map<int, std::string> dives;
  for (std::string line : Lines(out)) {
    if (line.size() < 3 || std::isdigit(static_cast<unsigned char>(line[0])) == 0 ||
        std::isdigit(static_cast<unsigned char>(line[1])) == 0) {
      continue;
    }
    if (line.ends_with("  034721")) {
      line.resize(line.size() - 8);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    dives[std::stoi(line.substr(0, 2))] = line.substr(line.find_first_not_of(' ', 3));
  }
  return dives;
}

bool Lists(const std::map<int, std::string>& dives, const std::string& dive) {
  return std::any_of(dives.begin(), dives.end(),
                     [&dive](const auto& listed) { return listed.second == dive; });
}

// Every dive of one download's list is in the history with the same date and time.
void ExpectEveryDiveDatedAsInTheList(const std::map<int, std::string>& history,
                                     const std::map<int, std::string>& list) {
  ASSERT_FALSE(list.empty());
  for (const auto& [number, dive] : list) {
    EXPECT_TRUE(Lists(history, dive)) << "dive " << number << " of the list: " << dive;
  }
}

// The third download was made with the PC clock set back ten years: its name sorts it first in
// the archive, yet the dives the first download held keep that download's dates (the dives only
// the third one saw have its PC's).
TEST(CliHistoryDating, APcClockSetBackTenYearsMovesNoDiveTheComputerSawBefore) {
  DataHome home;
  tools::DiverYears plan = OneYearPlan(20, 3, 0);
  plan.pcClockAhead = {0, 0, -kTenYears};
  home.Add(plan);
  const ProcessResult history = home.Cli({"history"});
  ASSERT_EQ(history.exitCode, 0) << history.err;
  const ProcessResult first =
      home.Cli({"convert", home.ArchivedImage(0).string(), "--log", home.folder.File("a.log")});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ExpectEveryDiveDatedAsInTheList(ListedDives(history.out), ListedDives(first.out));
}

// The first download's PC clock was an hour ahead. Its dives are dated from it, their entries
// come from the second one; the UDDF file carries both images, and the dump of the first gives
// each of its dives the history's date and time, the second's an hour off.
TEST(CliHistoryDating, TheUddfFileCarriesTheImageThatDatesADive) {
  DataHome home;
  tools::DiverYears plan = OneYearPlan(10, 2, 0);
  plan.pcClockAhead = {3600, 0};
  home.Add(plan);
  const std::string uddf = home.folder.File("all.uddf");
  const ProcessResult history = home.Cli({"history", "--uddf", uddf});
  ASSERT_EQ(history.exitCode, 0) << history.err;

  const auto elements = testing::ReadElements(QByteArray::fromStdString(testing::ReadText(uddf)));
  const std::vector<std::vector<std::uint8_t>> dumps = testing::DumpedImages(elements);
  const std::vector<std::uint8_t> dating(home.built[0].image.begin(), home.built[0].image.end());
  const auto carried = std::find(dumps.begin(), dumps.end(), dating);
  ASSERT_TRUE(carried != dumps.end()) << "the image the dives are dated from";
  const std::string index = std::to_string(carried - dumps.begin() + 1);
  const ProcessResult dated =
      home.Cli({"convert", uddf, "--dump-index", index, "--log", home.folder.File("a.log")});
  ASSERT_EQ(dated.exitCode, 0) << dated.err;
  ExpectEveryDiveDatedAsInTheList(ListedDives(history.out), ListedDives(dated.out));

  const ProcessResult newest =
      home.Cli({"convert", home.ArchivedImage(1).string(), "--log", home.folder.File("b.log")});
  ASSERT_EQ(newest.exitCode, 0) << newest.err;
  EXPECT_FALSE(Lists(ListedDives(history.out), ListedDives(newest.out).at(1)))
      << "the PC clocks differ by an hour";
}

}  // namespace
}  // namespace yaro
