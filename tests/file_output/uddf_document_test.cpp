/*
 * Writes UDDF documents from small made-up dives and from the sample image, reads them back as a
 * flat list of elements and compares texts and attributes at given paths. Builders such as
 * JuneDive, StartingAt and WithProfile make the dives, and InputWith adds a fixed computer,
 * transfer time and program version, so the expected texts can be literal. The inputs in
 * kDocuments each go through the same checks of schema, links and namespace, while the single
 * tests pin down how one value is mapped. The last tests follow memory images into the file and
 * back.
 */
#include "file_output/uddf_document.h"
#include "export/uddf_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "decoding/calendar.h"
#include "decoding/device_clock.h"
#include "decoding/entry_decoders.h"
#include "divelist/computer_info.h"
#include "divelist/dive_merge.h"
#include "export/uddf_values.h"
#include "image/image_check.h"
#include "image/unpack.h"
#include "sample_image.h"
#include "sample_image_builder.h"
#include "support/dive_builder.h"
#include "support/sample_transfer.h"
#include "support/sample_uddf_input.h"
#include "support/uddf_reading.h"
#include "transfer/transfer_sequence.h"

namespace yaro {
namespace {

using testing::ReadElements;
using testing::TextsAt;
using testing::XmlElement;
using Strings = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kDive = "uddf/profiledata/repetitiongroup/dive";
const std::string kBefore = std::string(kDive) + "/informationbeforedive";
const std::string kAfter = std::string(kDive) + "/informationafterdive";
const std::string kWaypoint = std::string(kDive) + "/samples/waypoint";

// The device counts days from an origin of its own, so the date is placed by its distance from
// 1994-01-01, whose device number is known. 2000-06-15 lies 2191 + 166 = 2357 days after it.
std::int64_t DayNumberOf(int year, int month, int day) {
  return kDayNumber19940101 + DaysFromCivil(year, month, day) - DaysFromCivil(1994, 1, 1);
}

// A dive on 2000-06-15 at 14:31, 18.50 m, 28 min, 1:35 at the surface before it, 20.00 °C.
Dive JuneDive() {
  Dive dive;
  dive.number = 1;
  dive.dayNumber = DayNumberOf(2000, 6, 15);
  dive.startMinute = 14 * 60 + 31;
  dive.depthCentimetres = 1850;
  dive.diveTimeMinutes = 28;
  dive.surfaceIntervalMinutes = 95;
  dive.coldestWaterHundredthsCelsius = 2000;
  return dive;
}

UddfInput InputWith(std::vector<Dive> dives) {
  UddfInput input;
  input.dives = std::move(dives);
  input.modelName = "Aladin Air X Nitrox";
  // The bytes are read as hex digits, so these three give the serial number 034721 and the id
  // dc-034721 that many tests expect.
  input.serialNumber = {0x03, 0x47, 0x21};
  // The third and the last value do not show in the document, whose date for this time reads
  // 2026-12-22T10:15:07.
  input.transferTime = {2026, 12, 0, 22, 10, 15, 7, 0};
  input.programVersion = "9.87";
  return input;
}

// 22 header bytes, then the given group bytes.
Bytes ProfileBytes(const Bytes& groups) {
  Bytes bytes(22, 0x11);
  bytes.insert(bytes.end(), groups.begin(), groups.end());
  return bytes;
}

Dive WithProfile(Dive dive, const Bytes& groups) {
  dive.profile = DiveProfile{ProfileBytes(groups), 1, std::nullopt};
  return dive;
}

// An empty interval means that no earlier dive counts for this one: the document then writes an
// infinite interval and begins a new repetition group.
Dive StartingAt(int year, int month, int day, int startMinute, std::optional<int> interval) {
  Dive dive = JuneDive();
  dive.dayNumber = DayNumberOf(year, month, day);
  dive.startMinute = startMinute;
  dive.surfaceIntervalMinutes = interval;
  return dive;
}

// Three depth samples a group: 10 m, 20 m and 5 m, then 5 m, 10 m and 2.5 m (64, 128, 32, 32, 64
// and 16 steps of 0.15625 m).
const Bytes kOlderSamples = {0x10, 0x00, 0x20, 0x00, 0x08, 0x00};
// Each sample is two bytes, high byte first, and its upper ten bits are the depth in steps: 0x0800
// >> 6 is 32 steps, or 5 m.
const Bytes kNewerSamples = {0x08, 0x00, 0x10, 0x00, 0x04, 0x00};

// Two dives three minutes apart, each with a profile of one minute, merged as a double-click on
// the newer one merges them.
std::vector<Dive> MergedDives() {
  UnpackedLogbook state;
  testing::SetDives(state, {{20, 1850}, {15, 1200, 3}});
  // Positions in the profile buffer start at 1. Each profile takes its marker, 22 header bytes and
  // 6 sample bytes, 29 in all, so the first starts at 1, the second at 30, and position ends at
  // 59.
  int position = 1;
  std::vector<int> starts;
  for (const Bytes& samples : {kOlderSamples, kNewerSamples}) {
    starts.push_back(position);
    state.profileBuffer[position++] = kProfileMarker;
    for (std::uint8_t byte : ProfileBytes(samples)) {
      state.profileBuffer[position++] = byte;
    }
  }
  state.profileCount = 2;
  // An end is the position just after the last byte, so the end of the first profile equals the
  // start of the second. Both have to agree with the loop above, or the merge would join the wrong
  // bytes.
  state.profileStart[1] = starts[0];
  state.profileEnd[1] = starts[1];
  state.profileStart[2] = starts[1];
  state.profileEnd[2] = position;
  state.profileLength = position;
  // A refused merge throws, so the tests do not go on to compare the document of two separate
  // dives with that of a merged one.
  if (MergeDive(state, 2) != MergeResult::Merged) {
    throw std::logic_error("the dives of the fixture do not merge");
  }
  return DecodeDives(state, 0, kModelAirXNitrox);
}

// The bundled sample image as a transfer leaves it, and its input as the info panel shows it.
UddfInput SampleImageInput() {
  const UddfInput fromTransfer = UddfInputOf(DecodeTransfer(testing::SampleTransfer()), "");
  // Only the dives, the model name and the serial number are taken over. The memory dumps stay
  // behind, which AFileWithoutImagesHasNoDiveComputerControl relies on.
  UddfInput input = InputWith(fromTransfer.dives);
  input.modelName = fromTransfer.modelName;
  input.serialNumber = fromTransfer.serialNumber;
  return input;
}

// A dive whose profile holds so many bytes, all 0x10 (64 steps).
Dive WithProfileOf(std::size_t bytes) {
  Dive dive = JuneDive();
  // Here the count includes the 22 header bytes, unlike in WithProfile, so a profile can be made
  // shorter than its header or end in the middle of a sample.
  dive.profile = DiveProfile{Bytes(bytes, 0x10), 1, std::nullopt};
  return dive;
}

struct DocumentCase {
  const char* name;
  // A function and not a finished input, so that the input is built inside the running test. If a
  // fixture throws, that one test fails and not the start of the program.
  std::function<UddfInput()> input;
};

// One entry for each shape the writer treats differently: no dives, a dive with or without
// samples, a start at minute 1440, several groups, and zero, one or two memory images. A new entry
// goes through all three checks below.
const DocumentCase kDocuments[] = {
    {"NoDives", [] { return InputWith({}); }},
    {"OneDiveWithoutProfile", [] { return InputWith({JuneDive()}); }},
    {"OneDiveWithProfile", [] { return InputWith({WithProfile(JuneDive(), kOlderSamples)}); }},
    {"DiveAtMinute1440", [] { return InputWith({StartingAt(1999, 12, 31, 1440, {})}); }},
    {"ProfilesWithoutASampleAndWithOne",
     [] {
       return InputWith({WithProfileOf(0), WithProfileOf(23), WithProfileOf(24)});
     }},
    {"MergedDive", [] { return InputWith(MergedDives()); }},
    {"TwoRepetitionGroups",
     [] {
       return InputWith({StartingAt(2000, 6, 15, 600, {}), StartingAt(2000, 6, 15, 720, 60),
                         StartingAt(2000, 6, 16, 600, {})});
     }},
    {"SampleImage", SampleImageInput},
    {"SampleTransferWithItsImage", testing::SampleUddfInput},
    {"TwoDownloadsImages", testing::TwoDownloadsUddfInput},
};

// GoogleTest finds this overload by argument type and prints the name for a failed case, where it
// would otherwise print the raw bytes of the struct.
void PrintTo(const DocumentCase& c, std::ostream* out) {
  *out << c.name;
}

class EveryDocumentTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(EveryDocumentTest, ValidatesAgainstTheSchema) {
  const testing::ProcessResult result =
      testing::ValidateAgainstSchema(UddfDocument(GetParam().input()));
  EXPECT_EQ(result.exitCode, 0) << result.err;
}

// The schema types link refs as IDREF, which xmllint leaves unchecked.
TEST_P(EveryDocumentTest, EveryLinkRefersToAnIdOfTheFile) {
  const UddfInput input = GetParam().input();
  std::set<std::string> ids;
  // A list and not a set, because the count matters: three dives of one computer must give three
  // equal refs.
  Strings refs;
  for (const XmlElement& element : ReadElements(UddfDocument(input))) {
    if (const auto id = element.attributes.find("id"); id != element.attributes.end()) {
      ids.insert(id->second);
    }
    if (const auto ref = element.attributes.find("ref"); ref != element.attributes.end()) {
      refs.push_back(ref->second);
    }
  }
  // Each dive names the computer it was made with, and so does each memory image.
  EXPECT_EQ(refs.size(), input.dives.size() + input.memoryDumps.size());
  for (const std::string& ref : refs) {
    EXPECT_TRUE(ids.contains(ref)) << ref;
  }
}

// The paths used elsewhere carry no namespace, so those tests would still pass if the elements
// were in the wrong one or in none.
TEST_P(EveryDocumentTest, EveryElementIsInTheUddfNamespace) {
  for (const XmlElement& element : ReadElements(UddfDocument(GetParam().input()))) {
    EXPECT_EQ(element.namespaceUri, testing::kUddfNamespace) << element.path;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EveryDocumentTest, ::testing::ValuesIn(kDocuments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UddfDocument, StartsWithTheDeclarationAndTheRootOfVersion323) {
  const QByteArray document = UddfDocument(InputWith({}));
  EXPECT_TRUE(document.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
      << document.left(60).toStdString();
  const std::vector<XmlElement> elements = ReadElements(document);
  // Stops before front() is called on an empty list, which would be undefined behaviour.
  ASSERT_FALSE(elements.empty());
  EXPECT_EQ(elements.front().path, "uddf");
  EXPECT_EQ(testing::AttributesAt(elements, "uddf", "version"), Strings{"3.2.3"});
}

TEST(UddfDocument, TheGeneratorIsThisProgramAtTheTransferTime) {
  const std::vector<XmlElement> elements = ReadElements(UddfDocument(InputWith({})));
  EXPECT_EQ(TextsAt(elements, "uddf/generator/name"), Strings{"YARO"});
  EXPECT_EQ(TextsAt(elements, "uddf/generator/type"), Strings{"converter"});
  EXPECT_EQ(TextsAt(elements, "uddf/generator/version"), Strings{"9.87"});
  // The date comes from the input's transfer time and not from the clock, so the same input gives
  // the same file whenever it is written.
  EXPECT_EQ(TextsAt(elements, "uddf/generator/datetime"), Strings{"2026-12-22T10:15:07"});
}

TEST(UddfDocument, TheOwnerHasEmptyNamesAndTheDiveComputerOfThePanel) {
  const std::vector<XmlElement> elements = ReadElements(UddfDocument(InputWith({})));
  const std::string owner = "uddf/diver/owner";
  EXPECT_EQ(testing::AttributesAt(elements, owner, "id").size(), 1u);
  // One empty string means that the element is there once without text. An element left out would
  // give an empty list instead.
  EXPECT_EQ(TextsAt(elements, owner + "/personal/firstname"), Strings{""});
  EXPECT_EQ(TextsAt(elements, owner + "/personal/lastname"), Strings{""});
  const std::string computer = owner + "/equipment/divecomputer";
  EXPECT_EQ(testing::AttributesAt(elements, computer, "id"), Strings{"dc-034721"});
  EXPECT_EQ(TextsAt(elements, computer + "/name"), Strings{"Aladin Air X Nitrox"});
  EXPECT_EQ(TextsAt(elements, computer + "/model"), Strings{"Aladin Air X Nitrox"});
  EXPECT_EQ(TextsAt(elements, computer + "/serialnumber"), Strings{"034721"});
}

// The document uses seconds, metres and kelvin: 95 minutes become 5700 s, 28 minutes 1680 s, 1850
// cm 18.5 m without a trailing zero, and 20.00 °C plus 273.15 gives 293.15. Without a profile
// there is no samples element at all.
TEST(UddfDocument, MapsTheJuneDive) {
  const std::vector<XmlElement> elements = ReadElements(UddfDocument(InputWith({JuneDive()})));
  EXPECT_EQ(TextsAt(elements, kBefore + "/datetime"), Strings{"2000-06-15T14:31:00"});
  EXPECT_EQ(TextsAt(elements, kBefore + "/surfaceintervalbeforedive/passedtime"), Strings{"5700"});
  EXPECT_TRUE(TextsAt(elements, kBefore + "/surfaceintervalbeforedive/infinity").empty());
  EXPECT_EQ(testing::AttributesAt(elements, kBefore + "/equipmentused/link", "ref"),
            Strings{"dc-034721"});
  EXPECT_EQ(TextsAt(elements, kAfter + "/greatestdepth"), Strings{"18.5"});
  EXPECT_EQ(TextsAt(elements, kAfter + "/diveduration"), Strings{"1680"});
  EXPECT_EQ(TextsAt(elements, kAfter + "/lowesttemperature"), Strings{"293.15"});
  EXPECT_TRUE(TextsAt(elements, std::string(kDive) + "/samples").empty());
}

// The number the logbook file gives each dive, whatever their order: with only the new dives
// written, they need not begin at 1.
TEST(UddfDocument, EachDiveCarriesItsOwnNumber) {
  std::vector<Dive> dives;
  for (const int number : {6, 7, 12}) {
    // The numbers also spread the starts: 6 begins at minute 960, 7 at 1020 and 12 at 1320, all
    // within the day. The interval of 30 keeps them from opening new groups.
    Dive dive = StartingAt(2000, 6, 15, 600 + 60 * number, 30);
    dive.number = number;
    dives.push_back(dive);
  }
  const std::vector<XmlElement> elements = ReadElements(UddfDocument(InputWith(dives)));
  EXPECT_EQ(TextsAt(elements, kBefore + "/divenumber"), (Strings{"6", "7", "12"}));
}

// The two forms exclude each other: either passedtime holds seconds or an empty infinity element
// stands in its place, so each test also checks that the other one is absent.
TEST(UddfDocument, ADiveWithoutIntervalHadAnInfiniteOneBeforeIt) {
  const std::vector<XmlElement> elements =
      ReadElements(UddfDocument(InputWith({StartingAt(2000, 6, 15, 600, {})})));
  EXPECT_EQ(TextsAt(elements, kBefore + "/surfaceintervalbeforedive/infinity"), Strings{""});
  EXPECT_TRUE(TextsAt(elements, kBefore + "/surfaceintervalbeforedive/passedtime").empty());
}

// Minute 1440 is 24 * 60, one past the last minute of the day. It has to carry into the date, here
// across the end of the month and the year, since 24:00 would not match the expected form.
TEST(UddfDocument, ADiveAtMinute1440BeginsAtMidnightOfTheNextDay) {
  const std::vector<XmlElement> elements =
      ReadElements(UddfDocument(InputWith({StartingAt(1999, 12, 31, 1440, {})})));
  EXPECT_EQ(TextsAt(elements, kBefore + "/datetime"), Strings{"2000-01-01T00:00:00"});
}

TEST(UddfDocument, AProfileGivesAWaypointEveryTwentySecondsFromTheSurface) {
  // 4 * 0x05 + 1 = 21 steps, 128 steps and 4 * 0x0B + 1 = 45 steps.
  const Dive dive = WithProfile(JuneDive(), {0x05, 0x40, 0x20, 0x00, 0x0B, 0x40, 0xAA});
  // A step is 0.15625 m, so 21, 128 and 45 steps are 3.28125, 20 and 7.03125 m. The start at the
  // surface makes a fourth waypoint at time 0, and the closing 0xAA adds none.
  const std::vector<XmlElement> elements = ReadElements(UddfDocument(InputWith({dive})));
  EXPECT_EQ(TextsAt(elements, kWaypoint + "/depth"), (Strings{"0", "3.28125", "20", "7.03125"}));
  EXPECT_EQ(TextsAt(elements, kWaypoint + "/divetime"), (Strings{"0", "20", "40", "60"}));
  EXPECT_EQ(TextsAt(elements, kWaypoint).size(), 4u);
}

// A profile too short for a sample has no waypoint, not even the start at the surface, and so no
// samples element, which would need one.
struct ShortProfileCase {
  const char* name;
  // Counts the whole profile with its 22 header bytes, so the first complete sample needs 24.
  std::size_t bytes;
  // Includes the start at the surface: one sample gives two depths, and a profile without a sample
  // gives an empty list.
  Strings depths;
};

class ShortProfileTest : public ::testing::TestWithParam<ShortProfileCase> {};

TEST_P(ShortProfileTest, HasAWaypointForEachSampleAfterTheStart) {
  const std::vector<XmlElement> elements =
      ReadElements(UddfDocument(InputWith({WithProfileOf(GetParam().bytes)})));
  EXPECT_EQ(TextsAt(elements, kWaypoint + "/depth"), GetParam().depths);
  // The samples element is checked by itself, since an empty one would also give no waypoint
  // depths.
  EXPECT_EQ(TextsAt(elements, std::string(kDive) + "/samples").size(),
            GetParam().depths.empty() ? 0u : 1u);
  // The greatest depth comes from the dive's own value, so it stays at 18.5 even where the profile
  // has no sample or only one at 10 m.
  EXPECT_EQ(TextsAt(elements, kAfter + "/greatestdepth"), Strings{"18.5"});
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortProfileTest,
                         ::testing::Values(ShortProfileCase{"Empty", 0, {}},
                                           ShortProfileCase{"HeaderOnly", 22, {}},
                                           ShortProfileCase{"OneByteShortOfASample", 23, {}},
                                           ShortProfileCase{"OneSample", 24, {"0", "10"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UddfDocument, AMergedDiveKeepsItsMinutesAtTheSurfaceInTheSamples) {
  const std::vector<Dive> merged = MergedDives();
  ASSERT_EQ(merged.size(), 1u);
  const std::vector<XmlElement> elements = ReadElements(UddfDocument(InputWith(merged)));
  Strings depths = {"0", "10", "20", "5"};
  // Three minutes at one sample every 20 seconds make nine zeros. With the start and three samples
  // from each dive there are 16 waypoints, the last at 300 s.
  depths.insert(depths.end(), 9, "0");  // three minutes at the surface
  depths.insert(depths.end(), {"5", "10", "2.5"});
  EXPECT_EQ(TextsAt(elements, kWaypoint + "/depth"), depths);
  const Strings times = TextsAt(elements, kWaypoint + "/divetime");
  ASSERT_EQ(times.size(), depths.size());
  for (std::size_t i = 0; i < times.size(); ++i) {
    // The times must run on across the join: the newer dive's first sample is the waypoint with
    // index 13, at 260 s, and does not start again at 0.
    EXPECT_EQ(times[i], std::to_string(20 * i));
  }
  // The merged dive keeps the greater of the two depths, 1850 and 1200 cm, and not the 20 m that
  // its samples reach.
  EXPECT_EQ(TextsAt(elements, kAfter + "/greatestdepth"), Strings{"18.5"});
  EXPECT_EQ(TextsAt(elements, kBefore + "/surfaceintervalbeforedive/infinity").size(), 1u);
}

TEST(UddfDocument, RepetitionGroupsSplitAtEachDiveWithoutInterval) {
  const std::vector<XmlElement> elements = ReadElements(
      UddfDocument(InputWith({StartingAt(2000, 6, 15, 600, {}), StartingAt(2000, 6, 15, 720, 60),
                              StartingAt(2000, 6, 16, 600, {}), StartingAt(2000, 6, 16, 700, 45),
                              StartingAt(2000, 6, 16, 800, 30)})));
  Strings groupOfEachDive;
  // The group's own element comes before its dives in document order, so the id remembered here
  // belongs to each start that follows until the next group. Dives 1, 2 and 3, 4, 5 end up
  // together because the first and the third have no interval.
  std::string group;
  for (const XmlElement& element : elements) {
    if (element.path == "uddf/profiledata/repetitiongroup") {
      group = element.attributes.at("id");
    } else if (element.path == kBefore + "/datetime") {
      groupOfEachDive.push_back(group + " " + element.text);
    }
  }
  EXPECT_EQ(groupOfEachDive, (Strings{"group-1 2000-06-15T10:00:00", "group-1 2000-06-15T12:00:00",
                                      "group-2 2000-06-16T10:00:00", "group-2 2000-06-16T11:40:00",
                                      "group-2 2000-06-16T13:20:00"}));
}

// The whole profiledata element is left out, not written empty, while the computer is still listed
// because it belongs to the owner and not to a dive.
TEST(UddfDocument, WithoutDivesThereIsNoProfileData) {
  const std::vector<XmlElement> elements = ReadElements(UddfDocument(InputWith({})));
  EXPECT_TRUE(TextsAt(elements, "uddf/profiledata").empty());
  EXPECT_EQ(TextsAt(elements, "uddf/diver/owner/equipment/divecomputer/serialnumber").size(), 1u);
}

}  // namespace
}  // namespace yaro

namespace yaro {
namespace {

TEST(UddfDocumentDump, CarriesTheImageByteForByteWithItsComputerAndTransferTime) {
  const UddfInput input = testing::TwoDownloadsUddfInput();
  const std::vector<testing::XmlElement> elements = testing::ReadElements(UddfDocument(input));
  const std::vector<std::vector<std::uint8_t>> images = testing::DumpedImages(elements);
  // Both the images and the dumps of the input are indexed below, so a wrong count has to end the
  // test here.
  ASSERT_EQ(images.size(), 2u);
  for (std::size_t i = 0; i < images.size(); ++i) {
    const MemoryImage& image = input.memoryDumps[i].image;
    EXPECT_EQ(images[i], std::vector<std::uint8_t>(image.begin(), image.end())) << "dump " << i;
  }
  EXPECT_EQ(testing::TextsAt(elements, "uddf/divecomputercontrol/divecomputerdump/datetime"),
            (std::vector<std::string>{DateTimeText(input.memoryDumps[0].transferTime),
                                      DateTimeText(input.memoryDumps[1].transferTime)}));
  // Both downloads are of the same computer, so its id appears once for each dump and is not
  // merged into a single link.
  EXPECT_EQ(
      testing::AttributesAt(elements, "uddf/divecomputercontrol/divecomputerdump/link", "ref"),
      (std::vector<std::string>{"dc-034721", "dc-034721"}));
}

// The element is left out as a whole when the input has no memory dumps, even though it has the
// dives of a real image.
TEST(UddfDocumentDump, AFileWithoutImagesHasNoDiveComputerControl) {
  const std::vector<testing::XmlElement> elements =
      testing::ReadElements(UddfDocument(SampleImageInput()));
  EXPECT_TRUE(testing::TextsAt(elements, "uddf/divecomputercontrol").empty());
}

}  // namespace
}  // namespace yaro
