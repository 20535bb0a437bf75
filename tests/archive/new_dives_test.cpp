// The new dives of a list the diver has merged, from those of the list as it came: a merged dive
// keeps the identity of the dive it begins with and is new when any dive it is made of is; and the
// number of new dives in words.
#include "archive/new_dives.h"

#include <gtest/gtest.h>

namespace yaro {
namespace {

DiveIdentity Dive(std::uint32_t stamp) {
  return {{0x21, 0x47, 0x03}, stamp};
}

// Five dives as they came, stamps 1 to 5, oldest first.
const std::vector<DiveIdentity> kReceived = {Dive(1), Dive(2), Dive(3), Dive(4), Dive(5)};

struct ListCase {
  const char* name;
  std::vector<bool> receivedNew;
  std::vector<std::uint32_t> listedStamps;  // the list after the merges
  std::vector<bool> listedNew;
};

class NewDivesOfTheListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(NewDivesOfTheListTest, TakesEachMergedDiveNewWhenAnyOfItsDivesIs) {
  const ListCase& c = GetParam();
  std::vector<DiveIdentity> listed;
  for (std::uint32_t stamp : c.listedStamps) {
    listed.push_back(Dive(stamp));
  }
  EXPECT_EQ(NewDivesOfTheList(kReceived, c.receivedNew, listed), c.listedNew);
}

INSTANTIATE_TEST_SUITE_P(Lists, NewDivesOfTheListTest,
                         ::testing::Values(ListCase{"NoMerge",
                                                    {false, false, true, false, true},
                                                    {1, 2, 3, 4, 5},
                                                    {false, false, true, false, true}},
                                           ListCase{"ANewDiveMergedIntoAnOldOne",
                                                    {false, false, false, false, true},
                                                    {1, 2, 3, 4},
                                                    {false, false, false, true}},
                                           ListCase{"TwoOldDivesMerged",
                                                    {false, false, false, false, true},
                                                    {1, 3, 4, 5},
                                                    {false, false, false, true}},
                                           ListCase{"ThreeMergedIntoOneWithANewOneInTheMiddle",
                                                    {false, false, true, false, false},
                                                    {1, 2, 5},
                                                    {false, true, false}},
                                           ListCase{"EveryDiveMergedIntoTheOldest",
                                                    {false, false, false, true, false},
                                                    {1},
                                                    {true}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
  const char* name;
  int count;
  const char* text;
};

class NewDivesTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NewDivesTextTest, SaysTheNumberInGerman) {
  EXPECT_EQ(NewDivesText(GetParam().count), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Counts, NewDivesTextTest,
                         ::testing::Values(TextCase{"None", 0, "0 neue Tauchgänge"},
                                           TextCase{"One", 1, "1 neuer Tauchgang"},
                                           TextCase{"Three", 3, "3 neue Tauchgänge"},
                                           TextCase{"ThirtySeven", 37, "37 neue Tauchgänge"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
