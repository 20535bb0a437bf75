// A realistic image through the transfer sequence: check, unpacking, clock offset, the dive list,
// every decoder and the file bytes.
#include <gtest/gtest.h>

#include "divelist/dive_list.h"
#include "image/image_check.h"
#include "image_builder.h"
#include "logbook_entry_builder.h"
#include "transfer/transfer_sequence.h"

namespace yaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes not given stay zero, so a short or empty list is allowed; a list longer than the entry
// would write past its end.
LogbookEntry Entry(std::uint32_t stamp, std::vector<std::uint8_t> bytes0to6, std::uint8_t byte11) {
  LogbookEntry entry{};
  std::copy(bytes0to6.begin(), bytes0to6.end(), entry.begin());
  tools::SetStamp(entry, stamp);
  entry[11] = byte11;
  return entry;
}

// 22 header bytes, then one minute per group; the first sample's second byte is given.
Bytes Profile(int minutes, std::uint8_t firstSampleLow) {
  // At least one minute is needed, because byte 23 is set below and the header alone has only 22
  // bytes.
  Bytes data(22, 0x11);
  for (int m = 0; m < minutes; ++m) {
    // Three samples of two bytes and one closing byte make 7 bytes a minute, so two minutes give
    // 22 + 14 = 36 bytes.
    data.insert(data.end(), {0x30, 0x40, 0x31, 0x80, 0x32, 0xC0, 0x07});
  }
  data[23] = firstSampleLow;
  return data;
}

struct Trip {
  Bytes profile1 = Profile(2, 0x60);
  Bytes profile2 = Profile(3, 0x41);
  Bytes profile3 = Profile(4, 0x00);

  static constexpr LocalDateTime kTransferTime{2000, 6, 4, 15, 14, 30, 20, 0};

  MemoryImage Image() const {
    tools::ImageContent content;
    content.model = 0xF4;
    content.deviceClock = 200000000;
    content.ringStart = 1450;  // the profiles wrap from the ring's end to its start
    // Entries run from the newest dive to the oldest, while the profiles below run from oldest to
    // newest: profile1 belongs to dive 2 and profile3 to dive 4.
    content.entries = {
        Entry(200000000, {0x02, 0x38, 0x1F, 0x40, 0x00, 0x07, 32}, 80),
        Entry(199500000, {0x44, 0x12, 0x0B, 0xB8, 0x99, 0x99, 0}, 0),
        Entry(199992800, {0x82, 0x51, 0x20, 0x00, 0x12, 0x05, 200}, 10),
        Entry(199900000, {0x02, 0x09, 0x01, 0x00, 0x10, 0x59, 1}, 255),
        Entry(0, {}, 0),
        Entry(123, {0x02, 0x10, 0, 0, 0xAA, 0xAA}, 0),  // behind the first empty entry: ignored
    };
    content.profiles = {profile1, profile2, profile3};
    MemoryImage image = tools::BuildImage(content);
    for (std::size_t offset = 100; offset < 1400; ++offset) {
      image[offset] = 0x33;  // old ring data outside the profiles
    }
    image[2033] = 0x12;
    image[2034] = 0x34;
    image[2035] = 0x56;
    // Must come after all the edits above, since the sequence checks the image before it unpacks
    // it.
    StampChecksum(image);
    return image;
  }
};

struct Record {
  std::uint32_t dayNumber;
  std::uint16_t startMinute, kind, interval, depth, diveTime, byte11, byte6;
  std::uint8_t flag1, flag2, entryFlags, dive, absent;
  std::uint16_t profileBytes;

  Bytes ToBytes() const {
    // Bytes not set below stay zero in the expected record.
    Bytes r(52, 0);
    auto put16 = [&](std::size_t offset, std::uint16_t value) {
      r[offset] = static_cast<std::uint8_t>(value & 0xFF);
      r[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    r[0] = 0xA0;
    // The day number takes three bytes, lowest first, because values such as 146260 do not fit in
    // 16 bits.
    r[2] = static_cast<std::uint8_t>(dayNumber & 0xFF);
    r[3] = static_cast<std::uint8_t>((dayNumber >> 8) & 0xFF);
    r[4] = static_cast<std::uint8_t>(dayNumber >> 16);
    put16(6, startMinute);
    r[10] = static_cast<std::uint8_t>(kind);
    put16(11, interval);
    put16(14, 0x7FFF);
    put16(17, 0x7FFF);
    put16(19, depth);
    put16(21, diveTime);
    put16(23, byte11);
    put16(25, byte6);
    r[27] = flag1;
    r[28] = flag2;
    r[34] = entryFlags;
    r[36] = dive;
    r[38] = 0x44;
    r[42] = 0xF4;
    r[43] = absent;
    // Counts the data bytes without the marker: 36 for the profile that takes 37 in the unpacked
    // buffer.
    put16(50, profileBytes);
    return r;
  }
};

// What the sequence shows and writes; the list is accepted as it is.
class RecordingFrontEnd : public DiveListReview, public TransferFileSink {
 public:
  bool FileExists(const std::string&) override { return false; }
  DiveListResult ShowDiveList(UnpackedTransfer& transfer) override {
    // Keeps the unpacked state for the checks that run after the sequence has ended.
    shown = transfer;
    lines = DiveListLines(DecodeTransfer(transfer), ",");
    return DiveListResult::Accepted;
  }
  FileWriteResult WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
    writtenPath = path;
    // The span only refers to the caller's bytes, so they are copied for the comparison after the
    // call.
    written.assign(bytes.begin(), bytes.end());
    return {};
  }
  FileWriteResult WriteUddf(const std::string&, const DecodedTransfer&) override {
    // Records a failure without stopping, so the remaining checks still run.
    ADD_FAILURE() << "no UDDF file was asked for";
    return {};
  }

  UnpackedTransfer shown;
  std::vector<std::string> lines;
  std::string writtenPath;
  Bytes written;
};

TEST(EndToEnd, ATripFromImageToLogbookFile) {
  const Trip trip;
  RecordingFrontEnd frontEnd;
  EXPECT_EQ(
      RunTransferSequence(trip.Image(), Trip::kTransferTime, {"trip.log", ""}, frontEnd, frontEnd)
          .end,
      TransferEnd::Written);
  const UnpackedLogbook& state = frontEnd.shown.logbook;

  EXPECT_EQ(state.diveCount, 4);
  EXPECT_EQ(state.profileCount, 3);
  // Each profile adds its marker to its data, 36 + 1, 43 + 1 and 50 + 1, and the count starts at
  // 1.
  EXPECT_EQ(state.profileLength, 1 + 37 + 44 + 51);
  // The transfer time is 407394040 half seconds since 1994. With one more minute, 120, and less
  // the device clock of 200000000, this gives 207394160. The newest dive is stamped with the
  // device clock itself and so shows 14:31, not 14:30.
  EXPECT_EQ(frontEnd.shown.clockOffset, 207394160);

  EXPECT_EQ(frontEnd.lines,
            (std::vector<std::string>{"04* 15.06.2000  14:31  19,53m   38min  00:07#",
                                      "03* 15.06.2000  13:31  20,00m   51min  12:05",
                                      "02* 15.06.2000  00:37  00,62m    9min  10:59",
                                      "01  12.06.2000  17:04  07,32m  112min  ",
                                      "---------------------------------------------"}));

  // The serial number stands in the reverse of its order in memory, 56 34 12.
  Bytes expected = {0xA1, 0, 0x56, 0x34, 0x12, 0, 4, 0, 0x64, 0, 0x14, 0};
  auto append = [&](const Bytes& bytes) {
    expected.insert(expected.end(), bytes.begin(), bytes.end());
  };
  // The file runs from the oldest dive to the newest, the opposite of the list. Dive 1 has no
  // profile, so its record stands alone. Its raw depth 0x0BB8 = 3000 gives 3000 * 1000 / 4096 =
  // 732 cm, and its time is 0x12 plus the hundred from the flag, 112.
  append(Record{146260, 1024, 2, 0x7FFF, 732, 112, 0, 0x7FFF, 0, 0, 0x44, 1, 1, 0}.ToBytes());
  append(Record{146263, 37, 1, 659, 62, 9, 6375, 100, 1, 0, 0x02, 2, 0, 36}.ToBytes());
  Bytes profile1 = trip.profile1;
  // Only this profile changes: 0x60 loses the bit 0x20, while the first samples 0x41 and 0x00 of
  // the other two do not have it.
  profile1[23] = 0x40;  // the Nitrox models' first sample, as the logbook program reads it
  append(profile1);
  append(Record{146263, 811, 3, 725, 2000, 51, 250, 20000, 1, 1, 0x82, 3, 0, 43}.ToBytes());
  append(trip.profile2);
  // Entry byte 11 is written times 25 and byte 6 times 100, so 80 and 32 become 2000 and 3200. The
  // depth is cut, not rounded up: 8000 * 1000 / 4096 = 1953.1 gives 1953.
  append(Record{146263, 871, 1, 7, 1953, 38, 2000, 3200, 1, 1, 0x02, 4, 0, 50}.ToBytes());
  append(trip.profile3);
  EXPECT_EQ(frontEnd.writtenPath, "trip.log");
  EXPECT_EQ(frontEnd.written, expected);
}

}  // namespace
}  // namespace yaro
