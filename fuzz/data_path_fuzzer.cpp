// The whole data path on an arbitrary image, through the transfer sequence: check, unpacking,
// clock offset, the list, merges and the logbook file bytes. Every input must end in a result or
// one of the project's errors.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "divelist/dive_list.h"
#include "divelist/dive_merge.h"
#include "image/image_check.h"
#include "texts/errors.h"
#include "transfer/transfer_sequence.h"

namespace {

// Input layout: 2051 image bytes, 6 bytes of transfer time, then one byte per merge.
constexpr std::size_t kTimeBytes = 6;

yaro::LocalDateTime TransferTimeFrom(const std::uint8_t* bytes) {
  yaro::LocalDateTime time;
  time.year = static_cast<std::uint16_t>(1994 + bytes[0] % 80);
  time.month = static_cast<std::uint16_t>(1 + bytes[1] % 12);
  time.day = static_cast<std::uint16_t>(1 + bytes[2] % 28);
  time.hour = static_cast<std::uint16_t>(bytes[3] % 24);
  time.minute = static_cast<std::uint16_t>(bytes[4] % 60);
  time.second = static_cast<std::uint16_t>(bytes[5] % 60);
  return time;
}

// The diver double-clicks the dives the merge bytes name, the list refilled after each merge.
class MergingReview final : public yaro::DiveListReview {
 public:
  explicit MergingReview(std::span<const std::uint8_t> merges) : merges_(merges) {}

  yaro::DiveListResult ShowDiveList(yaro::UnpackedTransfer& transfer) override {
    yaro::DiveListLines(yaro::DecodeTransfer(transfer), ",");
    for (std::uint8_t merge : merges_) {
      if (yaro::MergeDive(transfer.logbook, merge % 40) == yaro::MergeResult::Merged) {
        yaro::DiveListLines(yaro::DecodeTransfer(transfer), ",");
      }
    }
    return yaro::DiveListResult::Accepted;
  }

 private:
  std::span<const std::uint8_t> merges_;
};

// The files go nowhere.
class NoFiles final : public yaro::TransferFileSink {
 public:
  bool FileExists(const std::string&) override { return false; }
  yaro::FileWriteResult WriteFile(const std::string&, std::span<const std::uint8_t>) override {
    return {};
  }
  yaro::FileWriteResult WriteUddf(const std::string&, const yaro::DecodedTransfer&) override {
    return {};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < yaro::kImageSize + kTimeBytes) {
    return 0;
  }
  yaro::MemoryImage image{};
  std::copy(data, data + yaro::kImageSize, image.begin());
  // Past the checksum, so that the fuzzer reaches the unpacking.
  yaro::StampChecksum(image);
  MergingReview review({data + yaro::kImageSize + kTimeBytes, data + size});
  NoFiles sink;
  try {
    yaro::RunTransferSequence(image, TransferTimeFrom(data + yaro::kImageSize), {"fuzz.log", ""},
                              review, sink);
  } catch (const yaro::YaroError&) {
    // A value the logbook cannot hold is reported to the user; that is a result.
  }
  return 0;
}
