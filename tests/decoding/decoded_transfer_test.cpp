// The one decoded value that the list, the logbook file, the UDDF file and the profile take.
#include "decoding/decoded_transfer.h"

#include <gtest/gtest.h>

#include <string>

#include "decoding/entry_decoders.h"
#include "image/logbook_entry.h"
#include "support/sample_transfer.h"

namespace yaro {
namespace {

TEST(DecodeTransfer, TakesTheComputerAndTheTimeAndEveryDiveOldestFirst) {
  const UnpackedTransfer transfer = testing::SampleTransfer();
  const DecodedTransfer decoded = DecodeTransfer(transfer);
  EXPECT_EQ(decoded.computer.model, kModelAirXNitrox);
  EXPECT_EQ(decoded.computer.serialNumber, (std::array<std::uint8_t, 3>{0x03, 0x47, 0x21}));
  EXPECT_EQ(decoded.clockOffset, transfer.clockOffset);
  EXPECT_EQ(decoded.transferTime.day, transfer.transferTime.day);
  EXPECT_EQ(decoded.transferTime.minute, transfer.transferTime.minute);
  ASSERT_EQ(decoded.dives.size(), 8u);
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(decoded.dives[static_cast<std::size_t>(n - 1)],
              DecodeDive(transfer.logbook, transfer.clockOffset, kModelAirXNitrox, n))
        << "dive " << n;
  }
}

// The list shows the newest dive first; the error it shows must name the same entry that the
// first faulty line would.
TEST(DecodeTransfer, OfTwoFaultyEntriesNamesTheNewer) {
  UnpackedTransfer transfer;
  transfer.logbook.diveCount = 3;
  for (int k : {1, 3}) {
    LogbookEntry& entry = transfer.logbook.logbookTable[k];
    entry[entry::kFlags] = entry::kHasIntervalBit;
    entry[entry::kIntervalHours] = 0xAB;
  }
  try {
    DecodeTransfer(transfer);
    FAIL() << "no error";
  } catch (const DecodingError& error) {
    EXPECT_EQ(std::string(error.what()),
              EntryText(3) + "Stunden der Oberflächenpause 0xAB ist keine gültige BCD-Zahl");
  }
}

}  // namespace
}  // namespace yaro
