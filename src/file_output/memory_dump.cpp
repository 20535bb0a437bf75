#include "file_output/memory_dump.h"

#include <bzlib.h>

#include <QByteArray>
#include <cctype>
#include <string>

#include "export/base64.h"

namespace yaro {

namespace {

constexpr int kBlockSize = 9;  // bzip2's largest block, its default: more than a whole image
constexpr int kQuiet = 0;
constexpr int kDefaultWorkFactor = 0;
constexpr int kFastDecompression = 0;

QByteArray Base64Decoded(std::string_view text) {
  QByteArray base64;
  base64.reserve(static_cast<qsizetype>(text.size()));
  for (const char c : text) {
    // White space has to go first, since the strict decoding below stops at any character outside
    // the Base64 alphabet. The cast matters because isspace is undefined for negative char values.
    if (std::isspace(static_cast<unsigned char>(c)) == 0) {
      base64.append(c);
    }
  }
  const QByteArray::FromBase64Result decoded =
      QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
  // Empty text is valid Base64 for no bytes, but it holds no image, so it is refused as well.
  if (!decoded || decoded.decoded.isEmpty()) {
    throw MemoryDumpError(CoreText(MarkedText(
        "yaro::CoreTexts", "Das Speicherabbild der UDDF-Datei ist kein gültiges Base64.")));
  }
  return decoded.decoded;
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
  QByteArray compressed = Base64Decoded(text);
  // One byte of room more than allowed tells a dump that is too large from one that fits.
  std::vector<std::uint8_t> bytes(mostBytes + 1);
  bz_stream stream{};
  if (BZ2_bzDecompressInit(&stream, kQuiet, kFastDecompression) != BZ_OK) {
    throw MemoryDumpError(
        CoreText(MarkedText("yaro::CoreTexts", "Das Speicherabbild lässt sich nicht entpacken.")));
  }
  stream.next_in = compressed.data();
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

}  // namespace yaro
