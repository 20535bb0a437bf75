// The whole logbook from many downloads: each dive once, oldest first, agreeing with the list of
// the download its entry comes from; a profile that only an older download still holds; the date
// of the first download that saw the dive by the computer's clock, whatever the PC clocks said;
// remembered merges made wherever both dives are present, and left out, with a sentence, where
// they cannot be.
#include "archive/dive_history.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "archive/archive_names.h"
#include "archive/history_lines.h"
#include "archive/new_dives.h"
#include "archive_builder.h"
#include "decoding/decoded_transfer.h"
#include "decoding/unpacked_transfer.h"
#include "device_time.h"
#include "divelist/dive_list.h"
#include "divelist/dive_merge.h"
#include "image/image_check.h"
#include "logbook_entry_builder.h"

namespace yaro {
namespace {

std::vector<HistoryDownload> Downloads(
    const tools::DiverYears& plan, const std::vector<std::vector<RememberedMerge>>& merges = {}) {
  std::vector<HistoryDownload> downloads;
  for (const tools::BuiltDownload& built : tools::BuildDiverYears(plan)) {
    const std::size_t index = downloads.size();
    HistoryDownload download{"034721/" + DownloadName(built.transferTime, 1),
                             built.image,
                             {built.transferTime, {}, ListEnd::Accepted}};
    if (index < merges.size()) {
      download.record.merges = merges[index];
    }
    downloads.push_back(download);
  }
  return downloads;
}

// A download's own list, as the diver saw it: its record's merges made, then decoded.
struct OwnList {
  std::vector<DiveIdentity> identities;
  std::vector<Dive> dives;

  const Dive* Find(const DiveIdentity& identity) const {
    for (std::size_t i = 0; i < identities.size(); ++i) {
      if (identities[i] == identity) {
        return &dives[i];
      }
    }
    return nullptr;
  }
};

OwnList OwnListOf(const HistoryDownload& download) {
  UnpackedTransfer transfer = UnpackTransfer(download.image, download.record.transferTime);
  for (const RememberedMerge& merge : download.record.merges) {
    const std::vector<DiveIdentity> ids = DiveIdentitiesOf(transfer.image, transfer.logbook);
    const auto later = std::find(ids.begin(), ids.end(), merge.later) - ids.begin();
    EXPECT_EQ(MergeDive(transfer.logbook, static_cast<int>(later) + 1), MergeResult::Merged);
  }
  return {DiveIdentitiesOf(transfer.image, transfer.logbook), DecodeTransfer(transfer).dives};
}

std::size_t DistinctDives(const std::vector<HistoryDownload>& downloads) {
  std::set<std::uint32_t> stamps;
  for (const HistoryDownload& download : downloads) {
    for (const DiveIdentity& identity : OwnListOf(download).identities) {
      stamps.insert(identity.startStamp);
    }
  }
  return stamps.size();
}

struct PlanCase {
  const char* name;
  tools::DiverYears plan;
};

tools::DiverYears Plan(int dives, int downloads, int profilesKept) {
  tools::DiverYears plan;
  plan.years = 2;
  plan.dives = dives;
  plan.downloads = downloads;
  plan.profilesKept = profilesKept;
  return plan;
}

class HistoryAgreementTest : public ::testing::TestWithParam<PlanCase> {};

// Every dive of every download once, numbered 1, 2, 3… oldest first, and each as the list of
// the download its entry comes from shows it; its profile that of the download named for it.
TEST_P(HistoryAgreementTest, TakesEachDiveOnceAsItsDownloadListedIt) {
  const std::vector<HistoryDownload> downloads = Downloads(GetParam().plan);
  const DiveHistory history = MakeDiveHistory(downloads);
  ASSERT_EQ(history.dives.size(), DistinctDives(downloads));
  EXPECT_TRUE(history.mergesLeftOut.empty());
  std::vector<OwnList> lists;
  for (const HistoryDownload& download : downloads) {
    lists.push_back(OwnListOf(download));
  }
  for (std::size_t i = 0; i < history.dives.size(); ++i) {
    const HistoryDive& taken = history.dives[i];
    EXPECT_EQ(taken.dive.number, static_cast<int>(i) + 1);
    if (i > 0) {
      EXPECT_GT(taken.identity.startStamp, history.dives[i - 1].identity.startStamp);
    }
    const Dive* own = lists[taken.entryDownload].Find(taken.identity);
    ASSERT_NE(own, nullptr) << "dive " << i + 1;
    for (std::size_t later = taken.entryDownload + 1; later < lists.size(); ++later) {
      EXPECT_EQ(lists[later].Find(taken.identity), nullptr) << "a newer download holds it";
    }
    const Dive* profiled = lists[taken.profileDownload].Find(taken.identity);
    ASSERT_NE(profiled, nullptr);
    EXPECT_EQ(taken.dive.profile, profiled->profile) << "dive " << i + 1;
    Dive expected = *own;
    expected.number = taken.dive.number;
    expected.profile = taken.dive.profile;
    EXPECT_EQ(taken.dive, expected) << "dive " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(GeneratedDownloads, HistoryAgreementTest,
                         ::testing::Values(PlanCase{"OverlappingWithProfiles", Plan(120, 30, 4)},
                                           PlanCase{"WithoutProfiles", Plan(120, 30, 0)},
                                           PlanCase{"FewDivesManyDownloads", Plan(20, 25, 2)},
                                           PlanCase{"MoreDivesThanTheComputerKeeps",
                                                    Plan(200, 4, 4)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The newest download of a dive no longer holds its profile; the older one did, and the history
// keeps it from there.
TEST(DiveHistory, KeepsAProfileThatOnlyAnOlderDownloadHolds) {
  const std::vector<HistoryDownload> downloads = Downloads(Plan(10, 2, 4));
  const DiveHistory history = MakeDiveHistory(downloads);
  const OwnList newest = OwnListOf(downloads[1]);
  int keptFromOlder = 0;
  for (const HistoryDive& taken : history.dives) {
    const Dive* own = newest.Find(taken.identity);
    if (own != nullptr && !own->profile && taken.dive.profile) {
      EXPECT_EQ(taken.entryDownload, 1u);
      EXPECT_EQ(taken.profileDownload, 0u);
      ++keptFromOlder;
    }
  }
  EXPECT_GT(keptFromOlder, 0);
}

// The second download's PC clock was an hour ahead: its list moves every dive by an hour, the
// history keeps the first download's date and time, and lists no dive twice.
TEST(DiveHistory, KeepsTheEarliestDateWhenALaterPcClockDiffered) {
  tools::DiverYears plan = Plan(10, 2, 4);
  plan.pcClockAhead = {0, 3600};
  const std::vector<HistoryDownload> downloads = Downloads(plan);
  const DiveHistory history = MakeDiveHistory(downloads);
  const OwnList first = OwnListOf(downloads[0]);
  const OwnList second = OwnListOf(downloads[1]);
  ASSERT_EQ(history.dives.size(), DistinctDives(downloads));
  int heldByBoth = 0;
  for (const HistoryDive& taken : history.dives) {
    const Dive* early = first.Find(taken.identity);
    const Dive* late = second.Find(taken.identity);
    if (early != nullptr && late != nullptr) {
      ++heldByBoth;
      EXPECT_NE(late->startMinute, early->startMinute);
      EXPECT_EQ(taken.dive.dayNumber, early->dayNumber);
      EXPECT_EQ(taken.dive.startMinute, early->startMinute);
      EXPECT_EQ(taken.dateDownload, 0u);
    }
  }
  EXPECT_GT(heldByBoth, 0);
}

// Which download dates a dive, by the computer's clock in each image: one dive that began on the
// computer at 2026-12-20 09:00, downloads listed as the archive orders them, by their PC time.
struct DatingDownload {
  std::int64_t computerSeconds;  // the computer's clock at the download, seconds since 1994
  LocalDateTime transferTime;    // the PC's
};

struct DatingCase {
  const char* name;
  std::vector<DatingDownload> downloads;
  std::size_t dating;
};

const std::uint32_t kDiveStamp =
    static_cast<std::uint32_t>(2 * tools::SecondsSince1994(2026, 12, 20, 9, 0));

std::int64_t ComputerAt(int year, int month, int day, int hour) {
  return tools::SecondsSince1994(year, month, day, hour, 0);
}

LocalDateTime PcAt(int year, int month, int day, int hour) {
  LocalDateTime time;
  time.year = static_cast<std::uint16_t>(year);
  time.month = static_cast<std::uint16_t>(month);
  time.day = static_cast<std::uint16_t>(day);
  time.hour = static_cast<std::uint16_t>(hour);
  return time;
}

std::vector<HistoryDownload> DatingDownloads(const std::vector<DatingDownload>& planned) {
  std::vector<HistoryDownload> downloads;
  for (const DatingDownload& download : planned) {
    tools::ImageContent content;
    content.serialNumber = {0x21, 0x47, 0x03};
    content.deviceClock = static_cast<std::uint32_t>(2 * download.computerSeconds);
    content.entries = {tools::MakeEntry(kDiveStamp, 31, 1205, -1)};
    content.totalDives = 1;
    downloads.push_back({"034721/" + DownloadName(download.transferTime, 1),
                         tools::BuildImage(content),
                         {download.transferTime, {}, ListEnd::Accepted}});
  }
  return downloads;
}

class DiveDatingTest : public ::testing::TestWithParam<DatingCase> {};

TEST_P(DiveDatingTest, TheFirstDownloadThatSawTheDiveByTheComputersClockDatesIt) {
  const std::vector<HistoryDownload> downloads = DatingDownloads(GetParam().downloads);
  const DiveHistory history = MakeDiveHistory(downloads);
  ASSERT_EQ(history.dives.size(), 1u);
  const HistoryDive& taken = history.dives[0];
  EXPECT_EQ(taken.dateDownload, GetParam().dating);
  const OwnList dated = OwnListOf(downloads[GetParam().dating]);
  EXPECT_EQ(taken.dive.dayNumber, dated.dives[0].dayNumber);
  EXPECT_EQ(taken.dive.startMinute, dated.dives[0].startMinute);
  EXPECT_EQ(taken.entryDownload, downloads.size() - 1) << "the newest by transfer time";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiveDatingTest,
    ::testing::Values(
        // The later download was made with the PC clock set back ten years: its name comes
        // first, yet the earlier one by the computer's clock dates the dive.
        DatingCase{"APcClockSetBackTenYears",
                   {{ComputerAt(2027, 1, 2, 20), PcAt(2017, 1, 2, 20)},
                    {ComputerAt(2026, 12, 31, 20), PcAt(2026, 12, 31, 20)}},
                   1},
        DatingCase{"TheSmallestOfThreeComputerClocks",
                   {{ComputerAt(2026, 12, 28, 20), PcAt(2026, 12, 28, 20)},
                    {ComputerAt(2026, 12, 21, 20), PcAt(2026, 12, 29, 20)},
                    {ComputerAt(2026, 12, 30, 20), PcAt(2026, 12, 30, 20)}},
                   1},
        // The computer's clock was reset since the dive: that download never dates it, though
        // its clock is the smallest and its transfer the first.
        DatingCase{"AComputerClockBeforeTheDivesStamp",
                   {{ComputerAt(1994, 1, 3, 12), PcAt(2026, 12, 30, 20)},
                    {ComputerAt(2026, 12, 31, 20), PcAt(2026, 12, 31, 20)}},
                   1},
        // The same image archived twice, the second time with the PC an hour ahead.
        DatingCase{"EqualComputerClocksTheEarlierTransfer",
                   {{ComputerAt(2026, 12, 31, 20), PcAt(2026, 12, 31, 20)},
                    {ComputerAt(2026, 12, 31, 20), PcAt(2026, 12, 31, 21)}},
                   0},
        // Every download was made after a reset: the earliest transfer dates the dive.
        DatingCase{"NoComputerClockAfterTheDivesStamp",
                   {{ComputerAt(1994, 1, 9, 12), PcAt(2026, 12, 30, 20)},
                    {ComputerAt(1994, 1, 3, 12), PcAt(2026, 12, 31, 20)}},
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

// The downloads of a plan whose PC clocks were set otherwise, in the archive's order: by their
// transfer time, so that a PC clock set back sorts its download first.
struct ClockPlanCase {
  const char* name;
  std::vector<int> pcClockAhead;
};

void PrintTo(const ClockPlanCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr int kTenYears = 10 * 365 * 24 * 60 * 60;

class HistoryOrderTest : public ::testing::TestWithParam<ClockPlanCase> {};

// The history lists its dives oldest first by the dates it gives them, those of the download that
// first saw each dive, not by those of the newest download that its entry comes from.
TEST_P(HistoryOrderTest, ListsTheDivesOldestFirstByTheDatesItGives) {
  tools::DiverYears plan = Plan(20, 3, 0);
  plan.pcClockAhead = GetParam().pcClockAhead;
  std::vector<HistoryDownload> downloads = Downloads(plan);
  std::stable_sort(
      downloads.begin(), downloads.end(), [](const HistoryDownload& a, const HistoryDownload& b) {
        return DownloadName(a.record.transferTime, 1) < DownloadName(b.record.transferTime, 1);
      });
  const DiveHistory history = MakeDiveHistory(downloads);
  ASSERT_EQ(history.dives.size(), DistinctDives(downloads));
  std::vector<OwnList> lists;
  for (const HistoryDownload& download : downloads) {
    lists.push_back(OwnListOf(download));
  }
  int datedElsewhere = 0;
  for (std::size_t i = 0; i < history.dives.size(); ++i) {
    const Dive& dive = history.dives[i].dive;
    EXPECT_EQ(dive.number, static_cast<int>(i) + 1);
    if (i > 0) {
      const Dive& before = history.dives[i - 1].dive;
      EXPECT_LE(std::tie(before.dayNumber, before.startMinute),
                std::tie(dive.dayNumber, dive.startMinute))
          << "dive " << i + 1 << " is listed after a later one";
    }
    const Dive* entry = lists[history.dives[i].entryDownload].Find(history.dives[i].identity);
    ASSERT_NE(entry, nullptr);
    if (std::tie(entry->dayNumber, entry->startMinute) !=
        std::tie(dive.dayNumber, dive.startMinute)) {
      ++datedElsewhere;
    }
  }
  EXPECT_GT(datedElsewhere, 0) << "no dive is dated otherwise than by its entry's download";
}

INSTANTIATE_TEST_SUITE_P(
    PcClocks, HistoryOrderTest,
    ::testing::Values(ClockPlanCase{"TheFirstSetBackTheNewestAhead", {-kTenYears, 0, kTenYears}},
                      ClockPlanCase{"TheNewestSetAheadTenYears", {0, 0, kTenYears}},
                      ClockPlanCase{"TheMiddleOneSetBackTenYears", {0, -kTenYears, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines both programs print: each dive as the list of its entry's download shows it, but with
// the date and time of the download that first saw it, numbered across the history, and the
// computer's serial number in one column below "Gerät", whether the dive has an interval or not.
TEST(HistoryLines, ShowTheDateOfTheFirstDownloadAndTheSerialNumberInOneColumn) {
  tools::DiverYears plan = Plan(20, 3, 0);
  plan.pcClockAhead = {0, -kTenYears, 0};
  std::vector<HistoryDownload> downloads = Downloads(plan);
  std::stable_sort(
      downloads.begin(), downloads.end(), [](const HistoryDownload& a, const HistoryDownload& b) {
        return DownloadName(a.record.transferTime, 1) < DownloadName(b.record.transferTime, 1);
      });
  const DiveHistory history = MakeDiveHistory(downloads);
  const std::vector<std::string> lines = HistoryLines(history, ",");
  std::vector<OwnList> lists;
  for (const HistoryDownload& download : downloads) {
    lists.push_back(OwnListOf(download));
  }
  ASSERT_EQ(lines.size(), history.dives.size());
  const std::size_t column = std::string_view(kDiveListHeader.German()).size() + 2;
  int datedElsewhere = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const HistoryDive& taken = history.dives[i];
    const Dive* entry = lists[taken.entryDownload].Find(taken.identity);
    const Dive* dated = lists[taken.dateDownload].Find(taken.identity);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(dated, nullptr);
    Dive expected = *entry;
    expected.number = static_cast<int>(i) + 1;
    expected.dayNumber = dated->dayNumber;
    expected.startMinute = dated->startMinute;
    const std::string listed = FormatDiveLine(expected, ",");
    EXPECT_EQ(lines[i].substr(0, listed.size()), listed) << "dive " << i + 1;
    EXPECT_EQ(lines[i].substr(listed.size(), column - listed.size()),
              std::string(column - listed.size(), ' '));
    EXPECT_EQ(lines[i].substr(column), "034721") << lines[i];
    Dive asEntered = *entry;
    asEntered.number = expected.number;
    datedElsewhere += FormatDiveLine(asEntered, ",") != listed ? 1 : 0;
  }
  EXPECT_GT(datedElsewhere, 0) << "no line shows another date than its entry's download";
}

// Dives 1 and 2 of the plan are five minutes apart. The diver merged them in the first download;
// the second download's record has no merge, yet the history shows them merged there too.
TEST(DiveHistory, MakesARememberedMergeInALaterDownload) {
  const std::vector<HistoryDownload> plain = Downloads(Plan(10, 2, 0));
  const std::vector<DiveIdentity> ids =
      DiveIdentitiesOf(plain[1].image, UnpackTransfer(plain[1].image, {}).logbook);
  const RememberedMerge merge{ids[0], ids[1]};
  const std::vector<HistoryDownload> downloads = Downloads(Plan(10, 2, 0), {{merge}});
  const DiveHistory history = MakeDiveHistory(downloads);
  EXPECT_TRUE(history.mergesLeftOut.empty());
  ASSERT_EQ(history.dives.size(), DistinctDives(plain) - 1);
  const HistoryDive& merged = history.dives[0];
  EXPECT_EQ(merged.identity, merge.earlier);
  EXPECT_EQ(merged.entryDownload, 1u);
  const OwnList firstOwn = OwnListOf(downloads[0]);
  EXPECT_EQ(merged.dive.diveTimeMinutes, firstOwn.Find(merge.earlier)->diveTimeMinutes);
  for (const HistoryDive& taken : history.dives) {
    EXPECT_NE(taken.identity, merge.later);
  }
}

// Dives 10 and 11 of the plan were merged in the first download; the second one holds the
// newest 37 of 48, from dive 11 on: dive 11 stays part of dive 10 there, and is not listed again.
TEST(DiveHistory, KeepsADiveMergedWhereANewerDownloadHasForgottenTheOtherOne) {
  const std::vector<tools::BuiltDownload> built = tools::BuildDiverYears(Plan(48, 2, 0));
  std::vector<HistoryDownload> downloads;
  for (const tools::BuiltDownload& download : built) {
    downloads.push_back({"034721/" + DownloadName(download.transferTime, 1),
                         download.image,
                         {download.transferTime, download.merges, ListEnd::Accepted}});
  }
  const RememberedMerge& boundary = built[0].merges[1];  // of dives 10 and 11
  const OwnList newest = OwnListOf(downloads[1]);
  ASSERT_EQ(newest.Find(boundary.earlier), nullptr);
  ASSERT_NE(newest.Find(boundary.later), nullptr);
  const DiveHistory history = MakeDiveHistory(downloads);
  EXPECT_TRUE(history.mergesLeftOut.empty());
  const std::size_t merges = built[0].merges.size() + built[1].merges.size();
  EXPECT_EQ(merges, 5u);  // dives 1, 11, 21, 31 and 41 into the one before each
  EXPECT_EQ(history.dives.size(), 48u - merges);
  for (const HistoryDive& taken : history.dives) {
    EXPECT_NE(taken.identity, boundary.later);
    if (taken.identity == boundary.earlier) {
      EXPECT_EQ(taken.entryDownload, 0u);
      EXPECT_EQ(taken.dive.diveTimeMinutes,
                OwnListOf(downloads[0]).Find(boundary.earlier)->diveTimeMinutes);
    }
  }
}

// A remembered merge of two dives that are not neighbours cannot be made: both stay, and a
// sentence names it for each download that holds them.
TEST(DiveHistory, LeavesOutAMergeThatCannotBeMadeAndSaysSo) {
  const std::vector<HistoryDownload> plain = Downloads(Plan(10, 2, 0));
  const std::vector<DiveIdentity> ids =
      DiveIdentitiesOf(plain[1].image, UnpackTransfer(plain[1].image, {}).logbook);
  const RememberedMerge merge{ids[2], ids[4]};
  const DiveHistory history = MakeDiveHistory(Downloads(Plan(10, 2, 0), {{}, {merge}}));
  EXPECT_EQ(history.dives.size(), DistinctDives(plain));
  ASSERT_EQ(history.mergesLeftOut.size(), 2u);
  EXPECT_EQ(GermanText(history.mergesLeftOut[1]),
            "Die Zusammenführung von " + IdentityText(ids[4]) + " mit " + IdentityText(ids[2]) +
                " ist in der Übertragung " + plain[1].name +
                " nicht möglich; die beiden Tauchgänge bleiben dort getrennt.");
}

// The older download holds a dive whose surface interval is no decimal number: that download is
// named and passed over, and every dive the newer one holds is still there.
TEST(DiveHistory, PassesOverADownloadWithADiveThatCannotBeDecoded) {
  std::vector<HistoryDownload> downloads = Downloads(Plan(10, 2, 0));
  MemoryImage& damaged = downloads[0].image;
  damaged[kLogbookAreaFirst + entry::kFlags] |= entry::kHasIntervalBit;
  damaged[kLogbookAreaFirst + entry::kIntervalMinutes] = 0xAA;
  StampChecksum(damaged);
  const DiveHistory history = MakeDiveHistory(downloads);
  ASSERT_EQ(history.downloadsLeftOut.size(), 1u);
  const std::string leftOut = GermanText(history.downloadsLeftOut[0]);
  EXPECT_EQ(leftOut.rfind("Die Übertragung " + downloads[0].name + " wird übergangen: ", 0), 0u);
  EXPECT_NE(leftOut.find("keine gültige BCD-Zahl."), std::string::npos);
  EXPECT_EQ(history.dives.size(), OwnListOf(downloads[1]).dives.size());
  for (const HistoryDive& taken : history.dives) {
    EXPECT_EQ(taken.entryDownload, 1u);
  }
}

}  // namespace
}  // namespace yaro
