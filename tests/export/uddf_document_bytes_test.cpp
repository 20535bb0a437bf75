// The core's UDDF document against the files that Qt's XML writer wrote before the core made it
// (tests/export/reference), each dive's divenumber added to them since: the same bytes, handed on
// in pieces of bounded size, each memory dump compressed only when its turn comes.
#include "export/uddf_document.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "memory_dump/memory_dump.h"
#include "support/sample_uddf_input.h"
#include "support/temp_folder.h"
#include "support/uddf_reference_inputs.h"

namespace yaro {
namespace {

constexpr std::size_t kMostPieceBytes = 64 * 1024 + 4096;  // a piece and the element that filled it

std::string ReferenceFile(const std::string& name) {
  const char* source = std::getenv("YARO_SOURCE_DIR");
  if (source == nullptr) {
    throw std::runtime_error("YARO_SOURCE_DIR names no source folder");
  }
  return testing::ReadText(std::string(source) + "/tests/export/reference/" + name);
}

struct ReferenceCase {
  const char* file;
  std::function<UddfInput()> input;
};

void PrintTo(const ReferenceCase& c, std::ostream* out) {
  *out << c.file;
}

class ReferenceDocumentTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceDocumentTest, IsTheFileQtWroteByteForByte) {
  const UddfInput input = GetParam().input();
  std::string document;
  std::size_t largestPiece = 0;
  std::size_t dumpsCompressed = 0;
  std::vector<std::size_t> dumpsCompressedAtEachPiece;
  const DumpCompression compress = [&](std::span<const std::uint8_t> image) {
    ++dumpsCompressed;
    return Bzip2Compressed(image);
  };
  WriteUddfDocument(input, compress, [&](std::string_view piece) {
    document += piece;
    largestPiece = std::max(largestPiece, piece.size());
    dumpsCompressedAtEachPiece.push_back(dumpsCompressed);
  });
  EXPECT_EQ(document, ReferenceFile(GetParam().file));
  EXPECT_LE(largestPiece, kMostPieceBytes);
  EXPECT_EQ(dumpsCompressed, input.memoryDumps.size());
  // The dumps come last; those handed on with the first piece are compressed before it.
  if (document.size() > kMostPieceBytes) {
    EXPECT_GT(dumpsCompressedAtEachPiece.size(), 1u);
    EXPECT_EQ(dumpsCompressedAtEachPiece.front(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReferenceDocumentTest,
    ::testing::Values(ReferenceCase{"sample.uddf", testing::SampleUddfInput},
                      ReferenceCase{"sample-merged.uddf", testing::SampleMergedUddfInput},
                      ReferenceCase{"two-computers.uddf", testing::TwoComputersUddfInput}),
    [](const auto& info) {
      std::string name;
      for (const char c : std::string(info.param.file)) {
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
      }
      return name;
    });

}  // namespace
}  // namespace yaro
