// A dive's identity: the serial number and the entry's start stamp, and its text in the record.
#include "archive/dive_identity.h"

#include <gtest/gtest.h>

#include "divelist/dive_merge.h"
#include "support/dive_builder.h"

namespace yaro {
namespace {

TEST(DiveIdentityOf, IsTheSerialNumberAndTheEntryBytes7To10BigEndian) {
  MemoryImage image{};
  image[2033] = 0x21;
  image[2034] = 0x47;
  image[2035] = 0x03;
  LogbookEntry entry{};
  entry.fill(0xEE);  // the other bytes of the entry do not belong to it
  entry[7] = 0x01;
  entry[8] = 0x3E;
  entry[9] = 0x5A;
  entry[10] = 0xF0;
  const DiveIdentity identity = DiveIdentityOf(image, entry);
  EXPECT_EQ(identity.serialNumber, (std::array<std::uint8_t, 3>{0x03, 0x47, 0x21}));
  EXPECT_EQ(identity.startStamp, 0x013E5AF0u);
}

// The identity does not look at the device clock or at the rest of the image: a later download,
// with the clock gone on and other dives, names the same dive the same.
TEST(DiveIdentityOf, DoesNotDependOnTheClockOrTheOtherEntries) {
  MemoryImage first{};
  MemoryImage later{};
  first[2033] = later[2033] = 0x21;
  later[2036] = 0x99;  // the device clock
  later[100] = 0x42;
  LogbookEntry entry{};
  entry[9] = 0x12;
  EXPECT_EQ(DiveIdentityOf(first, entry), DiveIdentityOf(later, entry));
}

// Four dives a few minutes apart: the third into the second, then that merged dive into the
// first. Each merge is remembered by the dives' identities as the list had them then; the merged
// dive keeps the earlier one's identity, so the second merge names the first one's earlier dive.
TEST(MergeToRemember, NamesBothDivesAndTheMergedDiveKeepsTheEarlierOne) {
  MemoryImage image{};
  image[2033] = 0x21;
  const std::array<std::uint8_t, 3> serial{0x00, 0x00, 0x21};
  UnpackedLogbook logbook;
  testing::SetDives(
      logbook, {{20, 900, -1, 1000}, {20, 900, 5, 4000}, {20, 900, 5, 7000}, {20, 900, 5, 10000}});

  const RememberedMerge first = MergeToRemember(image, logbook, 3);
  EXPECT_EQ(first, (RememberedMerge{{serial, 4000}, {serial, 7000}}));
  ASSERT_EQ(MergeDive(logbook, 3), MergeResult::Merged);
  EXPECT_EQ(DiveIdentityOf(image, logbook.logbookTable[2]), first.earlier);

  const RememberedMerge second = MergeToRemember(image, logbook, 2);
  EXPECT_EQ(second, (RememberedMerge{{serial, 1000}, {serial, 4000}}));
  ASSERT_EQ(MergeDive(logbook, 2), MergeResult::Merged);
  EXPECT_EQ(DiveIdentityOf(image, logbook.logbookTable[1]), second.earlier);
  EXPECT_EQ(DiveIdentityOf(image, logbook.logbookTable[2]), (DiveIdentity{serial, 10000}));
}

struct IdentityTextCase {
  const char* name;
  DiveIdentity identity;
  const char* text;
};

class IdentityTextTest : public ::testing::TestWithParam<IdentityTextCase> {};

TEST_P(IdentityTextTest, IsWrittenAndReadBack) {
  const IdentityTextCase& c = GetParam();
  EXPECT_EQ(IdentityText(c.identity), c.text);
  EXPECT_EQ(ReadIdentityText(c.text), c.identity);
}

INSTANTIATE_TEST_SUITE_P(
    Identities, IdentityTextTest,
    ::testing::Values(
        IdentityTextCase{"Ordinary", {{0x03, 0x47, 0x21}, 20864512}, "034721:20864512"},
        IdentityTextCase{"StampZero", {{0x00, 0x00, 0x01}, 0}, "000001:0"},
        IdentityTextCase{"LargestStamp", {{0x99, 0x99, 0x99}, 4294967295u}, "999999:4294967295"},
        IdentityTextCase{"HexDigitsOfAnUnusualNumber", {{0xAB, 0x0C, 0xF0}, 7}, "AB0CF0:7"}),
    [](const auto& info) { return std::string(info.param.name); });

class UnreadableIdentityTest
    : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(UnreadableIdentityTest, IsNone) {
  EXPECT_EQ(ReadIdentityText(GetParam().second), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableIdentityTest,
    ::testing::Values(std::pair{"Empty", ""}, std::pair{"NoColon", "034721"},
                      std::pair{"NoStamp", "034721:"}, std::pair{"FiveDigits", "03472:5"},
                      std::pair{"SevenDigits", "0347211:5"}, std::pair{"LowerCaseHex", "ab0cf0:5"},
                      std::pair{"LeadingZero", "034721:05"}, std::pair{"Sign", "034721:+5"},
                      std::pair{"Blank", "034721: 5"}, std::pair{"TrailingBlank", "034721:5 "},
                      std::pair{"Beyond32Bits", "034721:4294967296"},
                      std::pair{"TwoColons", "034721:5:6"}),
    [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace yaro
