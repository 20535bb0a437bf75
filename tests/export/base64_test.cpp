// The core's Base64 against Qt's, which encoded the memory dumps before: every length up to three
// groups, so every kind of padding, and every byte value.
#include "export/base64.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <vector>

namespace yaro {
namespace {

TEST(Base64Text, IsQtsBase64ForEveryPaddingAndByte) {
  for (std::size_t length = 0; length <= 9; ++length) {
    for (int first = 0; first < 256; ++first) {
      std::vector<std::uint8_t> bytes(length);
      for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(first + 37 * i);
      }
      const QByteArray qt =
          QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(length))
              .toBase64();
      ASSERT_EQ(Base64Text(bytes), qt.toStdString()) << "length " << length << ", byte " << first;
    }
  }
}

}  // namespace
}  // namespace yaro
