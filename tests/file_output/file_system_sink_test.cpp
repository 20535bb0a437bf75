// The transfer sequence writing to real files through the file system sink.
#include "file_output/file_system_sink.h"
#include "decoding/decoding_error.h"

#include <gtest/gtest.h>

#include "export/logbook_file.h"
#include "files/atomic_file.h"
#include "image/image_check.h"
#include "image_builder.h"
#include "logbook_entry_builder.h"
#include "support/dive_builder.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::TempFolder;

// Passed both to the sequence and to the unpacking of the expected bytes, so the two start from
// the same input.
constexpr LocalDateTime kTransferTime{2026, 5, 0, 3, 12, 18, 0, 0};

// Two dives, the second with an interval of five minutes; the device clock agrees with the PC.
MemoryImage TwoDives() {
  tools::ImageContent content;
  for (int k = 0; k < 2; ++k) {
    LogbookEntry entry{};
    // The stamps rise from entry to entry, so the second dive is the later one.
    tools::SetStamp(entry, 100000000 + 20000 * static_cast<std::uint32_t>(k));
    tools::SetDiveTime(entry, 30);
    tools::SetDepthCentimetres(entry, 1000);
    // -1 stands for no interval.
    tools::SetSurfaceInterval(entry, k == 0 ? -1 : 5);
    content.entries.push_back(entry);
  }
  return tools::BuildImage(content);
}

// The diver accepts the list; whatever happens meanwhile happens while it is open.
class AcceptingReview final : public DiveListReview {
 public:
  // Runs while the list is open, after the sequence has started and before it learns the answer;
  // by default it does nothing.
  std::function<void()> whileOpen = [] {};
  DiveListResult ShowDiveList(UnpackedTransfer&) override {
    whileOpen();
    // Accepting is what lets the sequence go on to the sink.
    return DiveListResult::Accepted;
  }
};

TEST(FileSystemSink, WritesTheFileBytes) {
  TempFolder folder;
  AcceptingReview review;
  FileSystemSink sink;
  const std::string path = folder.File("new.log");
  EXPECT_EQ(RunTransferSequence(TwoDives(), kTransferTime, {path, ""}, review, sink).end,
            TransferEnd::Written);
  // The expected bytes are made from the same image without the sequence or the sink, so the
  // comparison covers what those two add.
  const UnpackedTransfer transfer = UnpackTransfer(TwoDives(), kTransferTime);
  EXPECT_EQ(testing::ReadBytes(path), LogbookFileBytes(DecodeTransfer(transfer)));
}

TEST(FileSystemSink, AMissingFolderIsFileNotCreated) {
  TempFolder folder;
  AcceptingReview review;
  FileSystemSink sink;
  EXPECT_EQ(RunTransferSequence(TwoDives(), kTransferTime, {folder.File("missing/new.log"), ""},
                                review, sink)
                .end,
            TransferEnd::FileNotCreated);
  // The missing folder is not created either.
  EXPECT_TRUE(folder.Names().empty());
}

TEST(FileSystemSink, AFileThatAppearedMeanwhileStays) {
  TempFolder folder;
  const std::string path = folder.File("new.log");
  AcceptingReview review;
  FileSystemSink sink;
  // The file appears only while the list is open, so a look at the path before that would not find
  // it. The sink has to notice it when writing.
  review.whileOpen = [&] { testing::WriteText(path, "someone else's"); };
  EXPECT_EQ(RunTransferSequence(TwoDives(), kTransferTime, {path, ""}, review, sink).end,
            TransferEnd::FileExists);
  // The 14 characters of the other file are untouched.
  EXPECT_EQ(testing::ReadBytes(path).size(), 14u);
  EXPECT_EQ(folder.Names().size(), 1u) << "no temporary file is left behind";
}

TEST(FileSystemSink, ADecodingErrorWritesNothing) {
  TempFolder folder;
  MemoryImage image = TwoDives();
  // One entry size past the start of the area is the second dive, the one with an interval. The
  // first has none, and the digits of an absent interval are not read.
  image[kLogbookAreaFirst + kEntrySize + entry::kIntervalMinutes] = 0x6A;  // not a decimal digit
  // Stamped after the change, so that the checksum covers the bad digit and decoding is what
  // fails.
  StampChecksum(image);
  AcceptingReview review;
  FileSystemSink sink;
  EXPECT_THROW(
      RunTransferSequence(image, kTransferTime, {folder.File("new.log"), ""}, review, sink),
      DecodingError);
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace yaro
