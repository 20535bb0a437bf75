// The remembered merges made again on a download's list, in their order: each made where its
// later dive follows its earlier one and the merge rule allows it, and the others left out with
// what kept them apart.
#include "archive/remembered_merges.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "archive/new_dives.h"
#include "image_builder.h"
#include "logbook_entry_builder.h"

namespace yaro {
namespace {

using Outcomes = std::vector<MergeOutcome>;
using DivePairs = std::vector<std::pair<int, int>>;  // earlier and later, as the list numbered them

constexpr int kForeignDive = 0;  // stands for a dive the list does not hold

// Five dives, oldest first: the second to the fourth each five minutes after the one before, the
// third and the fourth 150 minutes long, too long together; the fifth an hour after the fourth.
UnpackedTransfer FiveDives() {
  struct Planned {
    int minutes;
    int interval;
  };
  const Planned planned[] = {{20, -1}, {20, 5}, {150, 5}, {150, 5}, {20, 60}};
  tools::ImageContent content;
  content.serialNumber = {0x21, 0x47, 0x03};
  std::uint32_t start = 100000000;
  for (const Planned& dive : planned) {
    start += static_cast<std::uint32_t>(2 * 60 * dive.interval);
    content.entries.insert(content.entries.begin(),
                           tools::MakeEntry(start, dive.minutes, 1200, dive.interval));
    start += static_cast<std::uint32_t>(2 * 60 * dive.minutes);
  }
  content.totalDives = 5;
  const MemoryImage image = tools::BuildImage(content);
  return UnpackTransfer(image, {2026, 12, 4, 25, 16, 1, 31, 0});
}

struct MergeCase {
  const char* name;
  DivePairs merges;
  Outcomes outcomes;
  int divesAfter;
};

void PrintTo(const MergeCase& c, std::ostream* out) {
  *out << c.name;
}

class RememberedMergesTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(RememberedMergesTest, MakesEachMergeTheListAllowsInTheirOrder) {
  UnpackedTransfer transfer = FiveDives();
  ASSERT_EQ(transfer.logbook.diveCount, 5);
  const std::vector<DiveIdentity> ids = DiveIdentitiesOf(transfer.image, transfer.logbook);
  const auto identity = [&](int dive) {
    return dive == kForeignDive ? DiveIdentity{{0x01, 0x00, 0x05}, 7} : ids[dive - 1];
  };
  std::vector<RememberedMerge> merges;
  for (const auto& [earlier, later] : GetParam().merges) {
    merges.push_back({identity(earlier), identity(later)});
  }
  EXPECT_EQ(ApplyRememberedMerges(transfer, merges), GetParam().outcomes);
  EXPECT_EQ(transfer.logbook.diveCount, GetParam().divesAfter);
  // A merged dive keeps the earlier one's start; the dives left keep theirs.
  const std::vector<DiveIdentity> left = DiveIdentitiesOf(transfer.image, transfer.logbook);
  EXPECT_EQ(left.front(), ids.front());
  EXPECT_EQ(left.back(), ids.back());
}

using MO = MergeOutcome;

INSTANTIATE_TEST_SUITE_P(
    Cases, RememberedMergesTest,
    ::testing::Values(
        MergeCase{"Made", {{1, 2}}, {MO::Made}, 4},
        MergeCase{"NotSideBySide", {{1, 3}}, {MO::NotSideBySide}, 5},
        MergeCase{"TheLaterOneBeforeTheEarlier", {{2, 1}}, {MO::NotSideBySide}, 5},
        MergeCase{"RefusedForTheSummedDiveTime", {{3, 4}}, {MO::Refused}, 5},
        MergeCase{"RefusedForTheLongInterval", {{4, 5}}, {MO::Refused}, 5},
        MergeCase{"ADiveTheListDoesNotHold", {{1, kForeignDive}}, {MO::NotBothHeld}, 5},
        MergeCase{"NoneAtAll", {}, {}, 5},
        MergeCase{"TwoInTheOrderMade", {{1, 2}, {1, 3}}, {MO::Made, MO::Made}, 3},
        MergeCase{"TwoTheOtherWayRound", {{1, 3}, {1, 2}}, {MO::NotSideBySide, MO::Made}, 4},
        MergeCase{"TheLaterDiveMergedAwayBefore", {{1, 2}, {2, 3}}, {MO::Made, MO::NotBothHeld}, 4},
        MergeCase{
            "ARefusalLeavesTheNextOneToBeMade", {{3, 4}, {2, 3}}, {MO::Refused, MO::Made}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
