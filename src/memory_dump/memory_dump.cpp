#include "memory_dump/memory_dump.h"

#include <bzlib.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "decoding/date_time_text.h"
#include "export/base64.h"

namespace yaro {

namespace {

constexpr int kBlockSize = 9;  // bzip2's largest block, its default: more than a whole image
constexpr int kQuiet = 0;
constexpr int kDefaultWorkFactor = 0;
constexpr int kFastDecompression = 0;

[[noreturn]] void ThrowNoBase64() {
  throw MemoryDumpError(CoreText(MarkedText(
      "yaro::CoreTexts", "Das Speicherabbild der UDDF-Datei ist kein gültiges Base64.")));
}

int SextetOf(char letter) {
  if (letter >= 'A' && letter <= 'Z') {
    return letter - 'A';
  }
  if (letter >= 'a' && letter <= 'z') {
    return letter - 'a' + 26;
  }
  if (letter >= '0' && letter <= '9') {
    return letter - '0' + 52;
  }
  if (letter == '+') {
    return 62;
  }
  if (letter == '/') {
    return 63;
  }
  return -1;
}

// Strict Base64 of the standard alphabet: no other letter, and padding only as the last one or
// two of a length that is a multiple of four; a text without its padding is taken. White space
// is left out first, as XML may break a long text into lines.
std::vector<std::uint8_t> Base64Decoded(std::string_view text) {
  std::string base64;
  base64.reserve(text.size());
  for (const char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) == 0) {
      base64 += c;
    }
  }
  std::vector<std::uint8_t> decoded;
  decoded.reserve(base64.size() / 4 * 3 + 3);
  std::uint32_t bits = 0;
  int bitCount = 0;
  for (std::size_t i = 0; i < base64.size(); ++i) {
    const int sextet = SextetOf(base64[i]);
    if (sextet < 0) {
      const bool padding =
          base64[i] == '=' && base64.size() % 4 == 0 &&
          (i == base64.size() - 1 || (i == base64.size() - 2 && base64[i + 1] == '='));
      if (!padding) {
        ThrowNoBase64();
      }
      break;
    }
    bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      decoded.push_back(static_cast<std::uint8_t>(bits >> bitCount));
      bits &= (1U << bitCount) - 1;
    }
  }
  if (decoded.empty()) {
    ThrowNoBase64();
  }
  return decoded;
}

}  // namespace

std::vector<std::uint8_t> Bzip2Compressed(std::span<const std::uint8_t> bytes) {
  // bzip2's own bound for the worst case: 1 % more than the input, and 600 bytes.
  std::vector<std::uint8_t> compressed(bytes.size() + bytes.size() / 100 + 600);
  auto length = static_cast<unsigned int>(compressed.size());
  std::vector<std::uint8_t> input(bytes.begin(), bytes.end());  // bzip2 takes no const input
  const int result = BZ2_bzBuffToBuffCompress(
      reinterpret_cast<char*>(compressed.data()), &length, reinterpret_cast<char*>(input.data()),
      static_cast<unsigned int>(input.size()), kBlockSize, kQuiet, kDefaultWorkFactor);
  if (result != BZ_OK) {
    throw MemoryDumpError(
        CoreText(MarkedText("yaro::CoreTexts",
                            "Das Speicherabbild lässt sich nicht packen (bzip2-Fehler %1)."),
                 {std::to_string(result)}));
  }
  compressed.resize(length);
  return compressed;
}

std::string MemoryDumpText(std::span<const std::uint8_t> bytes) {
  return Base64Text(Bzip2Compressed(bytes));
}

std::vector<std::uint8_t> MemoryDumpBytes(std::string_view text, std::size_t mostBytes) {
  std::vector<std::uint8_t> compressed = Base64Decoded(text);
  // One byte of room more than allowed tells a dump that is too large from one that fits.
  std::vector<std::uint8_t> bytes(mostBytes + 1);
  bz_stream stream{};
  if (BZ2_bzDecompressInit(&stream, kQuiet, kFastDecompression) != BZ_OK) {
    throw MemoryDumpError(
        CoreText(MarkedText("yaro::CoreTexts", "Das Speicherabbild lässt sich nicht entpacken.")));
  }
  stream.next_in = reinterpret_cast<char*>(compressed.data());
  stream.avail_in = static_cast<unsigned int>(compressed.size());
  stream.next_out = reinterpret_cast<char*>(bytes.data());
  stream.avail_out = static_cast<unsigned int>(bytes.size());
  // One call takes all: the whole input and room for the whole output are there.
  const int result = BZ2_bzDecompress(&stream);
  const std::size_t length = bytes.size() - stream.avail_out;
  const unsigned int leftOver = stream.avail_in;
  BZ2_bzDecompressEnd(&stream);
  if (length > mostBytes) {
    throw MemoryDumpError(CoreText(
        MarkedText("yaro::CoreTexts", "Das Speicherabbild der UDDF-Datei ist größer als %1 Bytes."),
        {std::to_string(mostBytes)}));
  }
  if (result != BZ_STREAM_END) {
    throw MemoryDumpError(CoreText(MarkedText(
        "yaro::CoreTexts",
        "Das Speicherabbild der UDDF-Datei ist beschädigt (kein vollständiger bzip2-Strom).")));
  }
  // bzip2 stops at the end of its stream; what follows it is no part of the image we wrote.
  if (leftOver != 0) {
    throw MemoryDumpError(CoreText(MarkedText(
        "yaro::CoreTexts",
        "Das Speicherabbild der UDDF-Datei ist beschädigt (Daten hinter dem bzip2-Strom).")));
  }
  bytes.resize(length);
  return bytes;
}

MemoryImage MemoryDumpImage(std::string_view text) {
  const std::vector<std::uint8_t> bytes = MemoryDumpBytes(text, kImageSize);
  if (bytes.size() != kImageSize) {
    throw MemoryDumpError(CoreText(
        MarkedText("yaro::CoreTexts", "Das Speicherabbild der UDDF-Datei hat %1 statt %2 Bytes."),
        {std::to_string(bytes.size()), std::to_string(kImageSize)}));
  }
  MemoryImage image{};
  std::copy(bytes.begin(), bytes.end(), image.begin());
  return image;
}

LocalDateTime MemoryDumpTime(std::string_view dateTime) {
  const std::optional<LocalDateTime> time = DateTimeOfText(dateTime, 'T');
  if (!time) {
    throw MemoryDumpError(CoreText(MarkedText("yaro::CoreTexts",
                                              "Die Übertragungszeit „%1“ des Speicherabbilds der "
                                              "UDDF-Datei ist kein gültiger Zeitpunkt."),
                                   {std::string(dateTime)}));
  }
  return *time;
}

}  // namespace yaro
