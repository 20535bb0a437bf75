// The receiver fed the bytes of the line in pieces, as a port hands them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "image/bit_reverse.h"
#include "image/reception.h"

namespace yaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 2048 data bytes as they come over the wire, every value among them, 0x55 and 0x01 included.
Bytes WireData(std::uint8_t seed) {
  Bytes data(kImageSize - 3);
  for (std::size_t i = 0; i < data.size(); ++i) {
    // 7 and 256 share no factor, so the values run through all 256 bytes before they repeat, eight
    // times in 2048.
    data[i] = static_cast<std::uint8_t>(i * 7 + seed);
  }
  return data;
}

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) {
    joined.insert(joined.end(), part.begin(), part.end());
  }
  return joined;
}

// What all the feeds brought together, fed in pieces of the given size.
struct Fed {
  MemoryImage image{};
  // Has to stand after image: members are built in the order of their declaration, and the
  // receiver writes into that image.
  ImageReceiver receiver{image};
  std::vector<ReceptionNews> news;
  std::size_t taken = 0;
  int steps = 0;

  // A fill other than 0 makes the bytes that were never stored recognisable.
  explicit Fed(std::uint8_t fill = 0) { image.fill(fill); }

  // Moves on by a whole piece even when the receiver took less of it; bytes not taken are not
  // offered again. The last piece may be shorter. A piece of 0 would keep the loop from ending.
  void Feed(const Bytes& wire, std::size_t piece) {
    for (std::size_t at = 0; at < wire.size(); at += piece) {
      const std::size_t size = std::min(piece, wire.size() - at);
      news.push_back(receiver.Feed(std::span(wire).subspan(at, size)));
      taken += news.back().taken;
      steps += news.back().steps;
    }
  }
  // Counts feeds, not bytes: those whose news has the given flag set.
  int Count(bool ReceptionNews::*flag) const {
    return static_cast<int>(std::count_if(news.begin(), news.end(),
                                          [flag](const ReceptionNews& n) { return n.*flag; }));
  }
};

struct PieceCase {
  const char* name;
  std::size_t piece;
};

// GoogleTest finds this function by its name and prints the parameter with it; otherwise the
// struct would appear as raw bytes.
void PrintTo(const PieceCase& c, std::ostream* out) {
  *out << c.name;
}

class ImageReceiverPieces : public ::testing::TestWithParam<PieceCase> {};

// However the line's bytes are cut into feeds, the image is the same.
TEST_P(ImageReceiverPieces, DropsNoiseBeforeTheFirst0x55AndStopsAfter2051Bytes) {
  const Bytes data = WireData(1);
  // Two bytes of noise, three 0x55, 2048 data bytes and two surplus ones make 2055. The first 0x55
  // opens the image and the next two are stored like data, which gives 3 + 2048 = 2051.
  const Bytes wire = Joined({{0x13, 0x00}, {0x55, 0x55, 0x55}, data, {0x42, 0x43}});
  Fed fed(0x5A);
  fed.Feed(wire, GetParam().piece);

  EXPECT_TRUE(fed.receiver.Complete());
  EXPECT_EQ(fed.receiver.StoredBytes(), 2051u);
  EXPECT_EQ(fed.image[0], 0xAA);
  EXPECT_EQ(fed.image[1], 0xAA);
  EXPECT_EQ(fed.image[2], 0xAA);
  for (std::size_t i = 0; i < data.size(); ++i) {
    ASSERT_EQ(fed.image[3 + i], BitReverseTable[data[i]]) << "offset " << 3 + i;
  }
  // The two after the 2051st are left over for the next reception to discard.
  EXPECT_EQ(fed.taken, wire.size() - 2);
  // Noise is taken but is no step: 2053 bytes are taken and 2051 of them stored.
  EXPECT_EQ(fed.steps, 2051);
  // With pieces of 4096 this flag and the next come in the news of one single feed.
  EXPECT_EQ(fed.Count(&ReceptionNews::synchronised), 1) << "the status text changes once";
  EXPECT_EQ(fed.Count(&ReceptionNews::complete), 1) << "the image is complete once";
}

INSTANTIATE_TEST_SUITE_P(Feeds, ImageReceiverPieces,
                         ::testing::Values(PieceCase{"ByteByByte", 1}, PieceCase{"Sevens", 7},
                                           PieceCase{"ThreeHundreds", 300},
                                           PieceCase{"AWholeImage", 2051},
                                           PieceCase{"AllAtOnce", 4096}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageReceiver, StoresEveryByteAfterTheSyncByteBitReversed) {
  struct Case {
    const char* name;
    std::uint8_t received;
    std::uint8_t stored;
  };
  const Case cases[] = {
      {"sync value among the data", 0x55, 0xAA},
      {"lowest bit", 0x01, 0x80},
      {"high nibble", 0xF0, 0x0F},
      {"marker", 0xFF, 0xFF},
      {"zero", 0x00, 0x00},
      {"stored sync value", 0xAA, 0x55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes wire(kImageSize, 0x00);
    wire[0] = 0x55;
    // Without noise in front, a position in wire equals the offset in the image. 1000 lies inside
    // a full piece of 64, and 2050 is the last byte, in a final piece of three.
    wire[1000] = c.received;
    wire[2050] = c.received;
    Fed fed;
    fed.Feed(wire, 64);
    EXPECT_EQ(fed.image[1000], c.stored);
    EXPECT_EQ(fed.image[2050], c.stored);
  }
}

// The news of each feed: the status text at the first 0x55 only, one step per stored byte.
TEST(ImageReceiver, TheNewsFollowTheCapture) {
  MemoryImage image{};
  ImageReceiver receiver(image);
  const Bytes noise(5, 0x13);
  const ReceptionNews beforeSync = receiver.Feed(noise);
  EXPECT_EQ(beforeSync.taken, 5u);
  EXPECT_EQ(beforeSync.steps, 0);
  EXPECT_FALSE(beforeSync.synchronised);
  EXPECT_FALSE(beforeSync.complete);

  const Bytes start = {0x13, 0x13, 0x55, 0x20, 0x55};
  const ReceptionNews atSync = receiver.Feed(start);
  EXPECT_EQ(atSync.taken, 5u);
  EXPECT_EQ(atSync.steps, 3) << "the sync byte and the two behind it";
  EXPECT_TRUE(atSync.synchronised);

  const Bytes more = {0x55, 0x55, 0x20};
  const ReceptionNews afterSync = receiver.Feed(more);
  EXPECT_FALSE(afterSync.synchronised) << "a 0x55 among the data changes no text";
  EXPECT_EQ(afterSync.steps, 3);
  // Three bytes from each of the last two feeds; the seven bytes of noise before the first 0x55
  // are not stored.
  EXPECT_EQ(receiver.StoredBytes(), 6u);
  EXPECT_EQ(receiver.Missing(), kImageSize - 6);
}

// Noise on the line before the transfer that shares bits with 0x55 is noise all the same: only a
// byte equal to it starts the image.
struct NoiseCase {
  const char* name;
  Bytes noise;
};

void PrintTo(const NoiseCase& c, std::ostream* out) {
  *out << c.name;
}

Bytes EveryValueBut0x55() {
  Bytes values;
  for (int value = 0; value <= 0xFF; ++value) {
    if (value != kSyncOnWire) {
      values.push_back(static_cast<std::uint8_t>(value));
    }
  }
  return values;
}

class ImageReceiverNoise : public ::testing::TestWithParam<NoiseCase> {};

TEST_P(ImageReceiverNoise, StartsTheImageAtTheFirstByteEqualTo0x55) {
  const Bytes& noise = GetParam().noise;
  Fed fed(0x5A);
  fed.Feed(noise, 1);
  EXPECT_EQ(fed.taken, noise.size());
  EXPECT_EQ(fed.steps, 0) << "nothing stored from the noise";
  EXPECT_EQ(fed.Count(&ReceptionNews::synchronised), 0);

  // The 2050 bytes behind the sync byte, and the noise again after the image, left over.
  const Bytes data = Joined({WireData(3), {0x57, 0x00}});
  fed.Feed(Joined({{kSyncOnWire}, data, noise}), 5);
  EXPECT_EQ(fed.taken, noise.size() + kImageSize);
  EXPECT_EQ(fed.Count(&ReceptionNews::synchronised), 1);
  ASSERT_TRUE(fed.receiver.Complete());
  EXPECT_EQ(fed.image[0], 0xAA);
  for (std::size_t i = 0; i < data.size(); ++i) {
    ASSERT_EQ(fed.image[1 + i], BitReverseTable[data[i]]) << "offset " << 1 + i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ImageReceiverNoise,
    ::testing::Values(NoiseCase{"AllOfItsBitsAndMore", {0x57, 0x5D, 0x75, 0xD5, 0x7F, 0xFF}},
                      NoiseCase{"SomeOfItsBits", {0x54, 0x51, 0x45, 0x15, 0x05, 0x50, 0x01}},
                      NoiseCase{"ItsBitReverse", {0xAA, 0xAA}},
                      NoiseCase{"EveryOtherValue", EveryValueBut0x55()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageReceiver, NothingIsStoredBeforeAny0x55) {
  Fed fed(0x5A);
  fed.Feed(Bytes(40, 0x13), 8);
  EXPECT_EQ(fed.receiver.StoredBytes(), 0u);
  EXPECT_EQ(fed.receiver.Missing(), kImageSize);
  EXPECT_EQ(fed.steps, 0);
  EXPECT_EQ(fed.Count(&ReceptionNews::synchronised), 0);
  EXPECT_EQ(fed.image, Fed(0x5A).image);
}

// A reception given up after 100 bytes: the rest of the image is as it was before.
TEST(ImageReceiver, AReceptionLeftAfter100BytesKeepsTheRestOfTheImage) {
  // 0x01 is stored as 0x80, which differs from the fill 0x5A, so the border at offset 100 can be
  // seen.
  Bytes wire(100, 0x01);
  wire[0] = 0x55;
  Fed fed(0x5A);
  fed.Feed(wire, 33);
  EXPECT_FALSE(fed.receiver.Complete());
  EXPECT_EQ(fed.receiver.StoredBytes(), 100u);
  EXPECT_EQ(fed.image[0], 0xAA);
  for (std::size_t offset = 1; offset < 100; ++offset) {
    ASSERT_EQ(fed.image[offset], 0x80) << "offset " << offset;
  }
  // The receiver must not clear the image when it starts: a reception that is given up overwrites
  // just as many bytes as arrived.
  for (std::size_t offset = 100; offset < kImageSize; ++offset) {
    ASSERT_EQ(fed.image[offset], 0x5A) << "offset " << offset;
  }
}

TEST(ImageReceiver, ACompleteImageTakesNoMoreBytes) {
  Bytes wire(kImageSize, 0x11);
  wire[0] = 0x55;
  Fed fed;
  fed.Feed(wire, kImageSize);
  const MemoryImage whole = fed.image;
  const Bytes after = {0x55, 0x22};
  // Goes to the receiver directly, past the counters of Fed. With taken at 0 the caller knows that
  // both bytes are left over, and the 0x55 among them must not start a new image.
  const ReceptionNews late = fed.receiver.Feed(after);
  EXPECT_EQ(late.taken, 0u);
  EXPECT_EQ(late.steps, 0);
  EXPECT_FALSE(late.complete) << "complete is news only once";
  EXPECT_FALSE(late.synchronised);
  EXPECT_EQ(fed.image, whole);
  EXPECT_EQ(fed.receiver.Missing(), 0u);
}

TEST(ImageReceiver, AnEmptyFeedBringsNothing) {
  MemoryImage image{};
  ImageReceiver receiver(image);
  // An empty span is valid input and must not set a flag.
  const ReceptionNews news = receiver.Feed({});
  EXPECT_EQ(news.taken, 0u);
  EXPECT_EQ(news.steps, 0);
  EXPECT_FALSE(news.synchronised);
  EXPECT_FALSE(news.complete);
}

}  // namespace
}  // namespace yaro
