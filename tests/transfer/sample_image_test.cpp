// The bundled sample image: what its generator makes, and a trip that decodes as it was planned.
#include <gtest/gtest.h>

#include <cstdlib>

#include "decoding/entry_decoders.h"
#include "divelist/computer_info.h"
#include "divelist/dive_list.h"
#include "divelist/dive_merge.h"
#include "image/image_check.h"
#include "image/unpack.h"
#include "sample_image.h"
#include "sample_image_builder.h"
#include "support/sample_transfer.h"
#include "support/temp_folder.h"
#include "transfer/transfer_sequence.h"

namespace yaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Three copies of the image must agree byte for byte: the committed file, a fresh run of the
// generator and the bundled image. Both others are compared with the committed file, so the
// failing line tells which of them has drifted.
TEST(SampleImage, TheCommittedFileIsWhatTheGeneratorMakes) {
  const char* source = std::getenv("YARO_SOURCE_DIR");
  // Fatal, because building a string from a null pointer below would be undefined behaviour.
  ASSERT_NE(source, nullptr);
  const Bytes committed = testing::ReadBytes(std::string(source) + "/tools/sample/sample.img");
  const auto generated = sample::BuildSampleImage();
  EXPECT_EQ(committed, Bytes(generated.begin(), generated.end()))
      << "run the target sample-image after changing the generator";
  const auto bundled = sample::BundledSampleImage();
  EXPECT_EQ(committed, Bytes(bundled.begin(), bundled.end()));
}

// Dive 4 shows how the last column comes about: dive 3 starts at 23:20 and lasts 48 minutes, so it
// ends at 00:08 the next day, and 10:30 is 10:22 later. Dive 1 has no dive before it, so its
// column stays empty.
TEST(SampleImage, ListsTheWeekEndTripAsPlanned) {
  const UnpackedTransfer transfer = testing::SampleTransfer();
  EXPECT_EQ(DiveListLines(DecodeTransfer(transfer), ","),
            (std::vector<std::string>{
                "08* 01.09.2024  12:20  08,40m   19min  00:04#",
                "07* 01.09.2024  11:40  17,60m   36min  01:38",
                "06* 01.09.2024  09:15  21,20m   47min  17:55",
                "05* 31.08.2024  14:25  15,30m   55min  03:05",
                "04  31.08.2024  10:30  24,70m   50min  10:22",
                "03  30.08.2024  23:20  09,80m   48min  10:19",
                "02  30.08.2024  12:10  12,10m   51min  01:23",
                "01  30.08.2024  10:05  18,40m   42min  ",
                "---------------------------------------------",
            }));
}

// The computer's date and the system's differ by three minutes, so a mix-up of the two clocks
// would show.
TEST(SampleImage, ShowsAnAirXNitroxWithItsClockBehindThePc) {
  const UnpackedTransfer transfer = testing::SampleTransfer();
  const ComputerInfoTexts info =
      ComputerInfo(transfer.image, transfer.logbook.diveCount, transfer.transferTime);
  EXPECT_EQ(GermanText(info.model), "Aladin Air X Nitrox");
  EXPECT_EQ(info.computerDate, "02.09.2024  19:27");
  EXPECT_EQ(info.systemDate, "02.09.2024  19:30");
  EXPECT_EQ(info.totalDives, "143");
  EXPECT_EQ(info.battery, "78%");
  EXPECT_EQ(info.serialNumber, "03 47 21");
  EXPECT_EQ(info.diveCount, "8");
  EXPECT_EQ(info.profiles, "4");
}

// Each profile is its marker, 22 header bytes and one 7-byte group per minute of its dive; an
// end pointer that cut the newest short or let old ring data in would change the lengths.
TEST(SampleImage, HoldsWholeProfilesOfTheNewestFourDivesAcrossTheRingsEnd) {
  const UnpackedTransfer transfer = testing::SampleTransfer();
  const UnpackedLogbook& state = transfer.logbook;
  ASSERT_EQ(state.diveCount, 8);
  ASSERT_EQ(state.profileCount, 4);
  const int minutes[] = {55, 47, 36, 19};  // dives 5 to 8
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    // The 1 taken off is the marker. For dive 5 this leaves 22 + 7 * 55 = 407 bytes, for dive 8 it
    // leaves 22 + 7 * 19 = 155.
    EXPECT_EQ(state.profileEnd[k] - state.profileStart[k] - 1, 22 + 7 * minutes[k - 1]);
  }
  // The oldest profile lies behind the end pointer, so the copy runs over the ring's end.
  const int endPointer = EndPointer(transfer.image);
  const auto& image = transfer.image;
  const auto oldest = std::find(image.begin() + endPointer + 3, image.begin() + 1539, 0xFF);
  EXPECT_NE(oldest, image.begin() + 1539);
  // From the marker up to offset 1539 lie 1539 minus its offset bytes. A longer unpacked profile
  // area must have gone on at the ring's start.
  EXPECT_GT(state.profileLength - 1, 1539 - (oldest - image.begin()) + 1);
}

TEST(SampleImage, TheLastTwoDivesMergeWithTheirProfiles) {
  UnpackedTransfer transfer = testing::SampleTransfer();
  ASSERT_EQ(MergeDive(transfer.logbook, 8), MergeResult::Merged);
  EXPECT_EQ(transfer.logbook.diveCount, 7);
  EXPECT_EQ(transfer.logbook.profileCount, 3);
  // The merged dive lasts 36 + 19 = 55 minutes, without the 4 minutes between the two. It keeps
  // dive 7's start and interval, and the greater depth of 17,60m and 08,40m.
  EXPECT_EQ(
      FormatDiveLine(
          DecodeDive(transfer.logbook, transfer.clockOffset, ModelByte(transfer.image), 7), ","),
      "07* 01.09.2024  11:40  17,60m   55min  01:38");
}

TEST(SampleImage, NoOtherDiveIsCloseEnoughToMerge) {
  // Dive 1 has no dive before it to merge with. The shortest interval tried here is dive 2's,
  // 01:23.
  for (int dive = 2; dive <= 7; ++dive) {
    SCOPED_TRACE(dive);
    // Unpacked anew in each round, so that no attempt sees a logbook an earlier one has worked on.
    UnpackedTransfer transfer = testing::SampleTransfer();
    EXPECT_EQ(MergeDive(transfer.logbook, dive), MergeResult::IntervalTooLong);
  }
}

}  // namespace
}  // namespace yaro
