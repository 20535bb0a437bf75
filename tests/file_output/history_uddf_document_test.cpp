// The UDDF file of the whole logbook over two computers: valid against the schema, one
// divecomputer for each, every dive and every image linked to its own, repetition groups that
// never mix the two, and the images read back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "archive/dive_identity.h"
#include "export/history_uddf_input.h"
#include "export/uddf_values.h"
#include "file_output/uddf_document.h"
#include "support/two_computers_history.h"
#include "support/uddf_reading.h"

namespace yaro {
namespace {

using testing::ReadElements;
using testing::XmlElement;
using Strings = std::vector<std::string>;

// Paths as ReadElements gives them: element names from the root down, joined by slashes. They
// match whole paths, so a link under a dive is not confused with one under a dump.
constexpr const char* kGroup = "uddf/profiledata/repetitiongroup";
constexpr const char* kDiveLink =
    "uddf/profiledata/repetitiongroup/dive/informationbeforedive/equipmentused/link";
constexpr const char* kDumpLink = "uddf/divecomputercontrol/divecomputerdump/link";
const std::string kBefore = "uddf/profiledata/repetitiongroup/dive/informationbeforedive";

class HistoryDocumentTest : public ::testing::Test {
 protected:
  // The members are initialised in this order and each is built from the ones above it, so they
  // must not be rearranged. GoogleTest makes a new fixture for each test, so every test builds its
  // own document.
  const std::vector<HistoryDownload> downloads = testing::TwoComputersDownloads();
  const DiveHistory history = MakeDiveHistory(downloads);
  const UddfInput input = HistoryUddfInput(history, downloads, "2.0");
  const QByteArray document = UddfDocument(input);
  const std::vector<XmlElement> elements = ReadElements(document);
};

TEST_F(HistoryDocumentTest, ValidatesAgainstTheSchema) {
  const testing::ProcessResult result = testing::ValidateAgainstSchema(document);
  EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(HistoryDocumentTest, NamesEachComputerOnceAndLinksEachDiveToItsOwn) {
  EXPECT_EQ(testing::AttributesAt(elements, "uddf/diver/owner/equipment/divecomputer", "id"),
            (Strings{"dc-010005", "dc-034721"}));
  EXPECT_EQ(testing::TextsAt(elements, "uddf/diver/owner/equipment/divecomputer/serialnumber"),
            (Strings{"010005", "034721"}));
  // Dives are counted for each computer twice, from the links in the file and from the identities
  // in the history. Equal maps mean that no dive was dropped, written twice or given to the other
  // computer, unless two such errors cancel out.
  std::map<std::string, std::size_t> divesOfComputer;
  for (const std::string& ref : testing::AttributesAt(elements, kDiveLink, "ref")) {
    ++divesOfComputer[ref];
  }
  std::map<std::string, std::size_t> historyDives;
  for (const HistoryDive& dive : history.dives) {
    ++historyDives["dc-" + SerialNumberName(dive.identity.serialNumber)];
  }
  EXPECT_EQ(divesOfComputer, historyDives);
  // With a single computer the comparison above could not show a wrong link, so the fixture must
  // supply both.
  EXPECT_EQ(historyDives.size(), 2u);
}

// The history numbers the dives of both computers together, oldest first; the file lists them by
// computer, so its order is not theirs.
TEST_F(HistoryDocumentTest, EachDiveCarriesItsNumberInTheHistory) {
  std::map<std::string, std::string> numberOfDive;  // "dc-034721 2026-…T…" to its number
  for (const HistoryDive& dive : history.dives) {
    // The start alone would not do as a key, because dives of two computers may begin in the same
    // minute. The computer's id in front keeps them apart.
    numberOfDive["dc-" + SerialNumberName(dive.identity.serialNumber) + " " +
                 DiveStartText(dive.dive.dayNumber, dive.dive.startMinute)] =
        std::to_string(dive.dive.number);
  }
  const Strings numbers = testing::TextsAt(elements, kBefore + "/divenumber");
  const Strings starts = testing::TextsAt(elements, kBefore + "/datetime");
  const Strings links = testing::AttributesAt(elements, kDiveLink, "ref");
  // The three lists are joined by index, which holds only if each dive has exactly one number, one
  // start and one link. The sizes are asserted first because the loop below indexes all three.
  ASSERT_EQ(numbers.size(), history.dives.size());
  ASSERT_EQ(starts.size(), numbers.size());
  ASSERT_EQ(links.size(), numbers.size());
  std::map<std::string, std::string> written;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    written[links[i] + " " + starts[i]] = numbers[i];
  }
  EXPECT_EQ(written, numberOfDive);
  // The numbers are compared as integers, since as text "10" would sort before "9". A sorted list
  // would mean that the fixture no longer tells the history's order from the file's.
  EXPECT_FALSE(std::is_sorted(numbers.begin(), numbers.end(), [](const auto& a, const auto& b) {
    return std::stoi(a) < std::stoi(b);
  })) << "the fixture interleaves the two computers' dives";
}

TEST_F(HistoryDocumentTest, NoRepetitionGroupHoldsDivesOfTwoComputers) {
  std::map<std::string, std::set<std::string>> computersOfGroup;
  // Elements come in document order, so the group seen last is the one that holds the links after
  // it. Each group collects its computers in a set, which has more than one member if the group is
  // mixed.
  std::string group;
  for (const XmlElement& element : elements) {
    if (element.path == kGroup) {
      group = element.attributes.at("id");
    } else if (element.path == kDiveLink) {
      computersOfGroup[group].insert(element.attributes.at("ref"));
    }
  }
  EXPECT_GE(computersOfGroup.size(), 2u);
  for (const auto& [id, computers] : computersOfGroup) {
    EXPECT_EQ(computers.size(), 1u) << id;
  }
}

TEST_F(HistoryDocumentTest, EveryIdIsUniqueAndEveryLinkRefersToOne) {
  // All ids are gathered before any link is looked up, so a link may stand before the element it
  // names. The insertion reports false for an id that is already there, which catches duplicates.
  std::set<std::string> ids;
  for (const XmlElement& element : elements) {
    if (const auto id = element.attributes.find("id"); id != element.attributes.end()) {
      EXPECT_TRUE(ids.insert(id->second).second) << id->second;
    }
  }
  for (const XmlElement& element : elements) {
    if (const auto ref = element.attributes.find("ref"); ref != element.attributes.end()) {
      EXPECT_TRUE(ids.contains(ref->second)) << ref->second;
    }
  }
}

TEST_F(HistoryDocumentTest, CarriesEachImageUsedByteForByteLinkedToItsComputer) {
  const std::vector<std::vector<std::uint8_t>> images = testing::DumpedImages(elements);
  const Strings links = testing::AttributesAt(elements, kDumpLink, "ref");
  ASSERT_EQ(images.size(), input.memoryDumps.size());
  ASSERT_EQ(links.size(), images.size());
  std::set<std::string> computersDumped;
  for (std::size_t i = 0; i < images.size(); ++i) {
    const HistoryDownload* download = nullptr;
    // A dump has no name of its own in the file, so its download is found by content. The
    // four-iterator std::equal also compares the lengths, so an image cut short matches none.
    for (const HistoryDownload& candidate : downloads) {
      if (std::equal(images[i].begin(), images[i].end(), candidate.image.begin(),
                     candidate.image.end())) {
        download = &candidate;
      }
    }
    // Has to stop the test here, because the next check reads the name through the pointer.
    ASSERT_NE(download, nullptr) << "dump " << i << " is no archived image";
    // The name of an archived download begins with its computer's serial number.
    EXPECT_EQ(links[i], "dc-" + download->name.substr(0, 6)) << download->name;
    computersDumped.insert(links[i]);
  }
  EXPECT_EQ(computersDumped.size(), 2u);
}

}  // namespace
}  // namespace yaro
