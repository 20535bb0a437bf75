#include "decoding/serial_number.h"

#include <gtest/gtest.h>

namespace yaro {
namespace {

TEST(SerialNumber, IsTheThreeBytesFrom2033MostSignificantFirst) {
  MemoryImage image{};
  image[2032] = 0xEE;  // the bytes beside it do not belong to it
  image[2033] = 0x12;
  image[2034] = 0x34;
  image[2035] = 0x56;
  image[2036] = 0xFF;
  EXPECT_EQ(SerialNumber(image), (std::array<std::uint8_t, 3>{0x56, 0x34, 0x12}));
}

}  // namespace
}  // namespace yaro
