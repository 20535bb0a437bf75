// The UDDF input of the whole logbook: one computer for each device with the history's dives of
// it, and the image of every download that gave a dive its entry, its profile or its date, each
// linked to the computer it comes from.
#include "export/history_uddf_input.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "decoding/serial_number.h"
#include "divelist/computer_info.h"
#include "export/uddf_values.h"
#include "image/image_layout.h"
#include "support/two_computers_history.h"

namespace yaro {
namespace {

using testing::kFirstComputer;
using testing::kSecondComputer;
using testing::TwoComputersDownloads;

std::vector<Dive> HistoryDivesOf(const DiveHistory& history,
                                 const std::array<std::uint8_t, 3>& serialNumber) {
  std::vector<Dive> dives;
  for (const HistoryDive& dive : history.dives) {
    if (dive.identity.serialNumber == serialNumber) {
      dives.push_back(dive.dive);
    }
  }
  return dives;
}

TEST(HistoryUddfInput, HasOneComputerForEachDeviceWithItsDivesOldestFirst) {
  const std::vector<HistoryDownload> downloads = TwoComputersDownloads();
  const DiveHistory history = MakeDiveHistory(downloads);
  const UddfInput input = HistoryUddfInput(history, downloads, "2.0");
  const std::vector<UddfComputer> computers = UddfComputersOf(input);
  ASSERT_EQ(computers.size(), 2u);
  EXPECT_EQ(computers[0].serialNumber, kSecondComputer);
  EXPECT_EQ(computers[1].serialNumber, kFirstComputer);
  EXPECT_EQ(computers[0].dives, HistoryDivesOf(history, kSecondComputer));
  EXPECT_EQ(computers[1].dives, HistoryDivesOf(history, kFirstComputer));
  EXPECT_EQ(computers[0].dives.size() + computers[1].dives.size(), history.dives.size());
  for (const UddfComputer& computer : computers) {
    EXPECT_EQ(computer.modelName, ModelText(downloads.back().image[kModelByte]));
  }
  EXPECT_EQ(input.programVersion, "2.0");
}

// Each download with the image it was archived with; those whose dives a newer one holds with
// their profiles and an older one dates give none.
TEST(HistoryUddfInput, CarriesTheImageOfEachDownloadUsedLinkedToItsComputer) {
  std::vector<HistoryDownload> downloads = TwoComputersDownloads();
  // The same image archived twice more, a minute apart: on the same computer clock the first
  // copy dates its dives and the last gives their entries, the one between gives nothing.
  HistoryDownload again = downloads.back();
  ASSERT_LT(again.record.transferTime.minute, 58);
  for (int copy = 0; copy < 2; ++copy) {
    again.record.transferTime.minute += 1;
    downloads.push_back(again);
  }
  const DiveHistory history = MakeDiveHistory(downloads);
  std::set<std::size_t> used;
  for (const HistoryDive& dive : history.dives) {
    used.insert(dive.entryDownload);
    used.insert(dive.profileDownload);
    used.insert(dive.dateDownload);
  }
  ASSERT_TRUE(used.contains(downloads.size() - 3));
  ASSERT_FALSE(used.contains(downloads.size() - 2));
  const UddfInput input = HistoryUddfInput(history, downloads, "2.0");
  const std::vector<UddfComputer> computers = UddfComputersOf(input);
  ASSERT_EQ(input.memoryDumps.size(), used.size());
  auto dump = input.memoryDumps.begin();
  for (const std::size_t index : used) {
    EXPECT_EQ(dump->image, downloads[index].image) << downloads[index].name;
    EXPECT_EQ(DateTimeText(dump->transferTime), DateTimeText(downloads[index].record.transferTime))
        << downloads[index].name;
    ASSERT_LT(dump->computer, computers.size());
    EXPECT_EQ(computers[dump->computer].serialNumber, SerialNumber(downloads[index].image))
        << downloads[index].name;
    ++dump;
  }
  EXPECT_EQ(DateTimeText(input.transferTime), DateTimeText(again.record.transferTime));
}

TEST(HistoryUddfInput, AnEmptyHistoryGivesNoDivesAndNoImages) {
  const UddfInput input = HistoryUddfInput(MakeDiveHistory({}), {}, "2.0");
  EXPECT_TRUE(input.dives.empty());
  EXPECT_TRUE(input.furtherComputers.empty());
  EXPECT_TRUE(input.memoryDumps.empty());
}

}  // namespace
}  // namespace yaro
