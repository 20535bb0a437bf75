// A checked image unpacked with its transfer time, before any dive is decoded.
#include "decoding/unpacked_transfer.h"

#include <gtest/gtest.h>

#include "sample_image_builder.h"
#include "support/sample_transfer.h"

namespace yaro {
namespace {

TEST(UnpackTransfer, KeepsTheImageAndTheTimeAndRelatesTheClock) {
  const UnpackedTransfer transfer = UnpackTransfer(testing::SampleImage(), sample::kTransferTime);
  EXPECT_EQ(transfer.image, testing::SampleImage());
  EXPECT_EQ(transfer.transferTime.hour, sample::kTransferTime.hour);
  EXPECT_EQ(transfer.logbook.diveCount, 8);
  EXPECT_EQ(transfer.logbook.profileCount, 4);
  // The sample's clock is 2 min 20 s behind the PC's, plus the minute's lead: 200 s in
  // half-second ticks.
  EXPECT_EQ(transfer.clockOffset, 400);
}

}  // namespace
}  // namespace yaro
