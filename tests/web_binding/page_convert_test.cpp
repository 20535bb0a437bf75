// The page's files against yaro-cli's: for the same image and transfer time, with and without a
// merge, and from the memory dump of convert's own UDDF file, the .log and the .uddf are the same
// bytes as `yaro-cli convert` writes, the UDDF file's dump compressed by the same libbz2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_dump/memory_dump.h"
#include "support/child_process.h"
#include "support/sample_image_file.h"
#include "support/sample_transfer.h"
#include "support/temp_folder.h"
#include "transfer/download_archive.h"
#include "web_binding/page_transfer.h"

namespace yaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The same moment as sample::kTransferTime, which the first test hands to the page. If the two
// drift apart, the files differ in their times and the byte comparison fails.
constexpr const char* kTransferTimeText = "2024-09-02 19:30:00";

struct ConvertedFiles {
  Bytes log;
  Bytes uddf;
};

// Runs yaro-cli as a child process with both output files in the given folder and appends the
// further arguments last. The output names are fixed, so a second conversion in the same folder
// would write to the same two paths.
ConvertedFiles Convert(const testing::TempFolder& folder, const std::string& image,
                       const std::vector<std::string>& more) {
  const std::string log = folder.File("out.log");
  const std::string uddf = folder.File("out.uddf");
  std::vector<std::string> args = {"convert", image, "--log", log, "--uddf", uddf};
  args.insert(args.end(), more.begin(), more.end());
  const testing::ProcessResult result = testing::RunProcess(YARO_CLI_PATH, args);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return {testing::ReadBytes(log), testing::ReadBytes(uddf)};
}

// Takes one transfer through its whole order: start, merges, finish. Each number in mergedLines is
// a line of the list as the merges before it left it, not a dive number.
std::vector<PageFile> PageFiles(const MemoryImage& image, const LocalDateTime& time,
                                const std::vector<int>& mergedLines) {
  PageTransfer transfer(image, time, {.uddf = true, .onlyNew = false},
                        std::make_unique<NothingArchived>());
  EXPECT_FALSE(transfer.Start().has_value());
  for (const int line : mergedLines) {
    EXPECT_TRUE(transfer.Merge(line));
  }
  const PageOutcome outcome = transfer.Finish(true);
  EXPECT_EQ(outcome.outcome.end, TransferEnd::Written);
  return outcome.files;
}

// Gives the text of the first element of that name, whose opening tag must carry no attributes.
// The 2 stands for the angle brackets: for dcdump the text starts 6 + 2 = 8 characters after the
// tag begins.
std::string ElementText(const Bytes& document, const std::string& name) {
  const std::string text(document.begin(), document.end());
  const std::size_t start = text.find("<" + name + ">") + name.size() + 2;
  return text.substr(start, text.find("</" + name + ">") - start);
}

TEST(PageConvert, TheSamplesFilesAreConvertsByteForByte) {
  struct Case {
    const char* name;
    std::vector<std::string> merges;
    std::vector<int> mergedLines;
  };
  // Both sides name the same dive in their own way: yaro-cli by its number, 8, and the page by its
  // line, 0, because the newest dive is listed first.
  for (const Case& c : {Case{"as it came", {}, {}}, Case{"dive 8 merged", {"--merge", "8"}, {0}}}) {
    SCOPED_TRACE(c.name);
    testing::TempFolder folder;
    std::vector<std::string> more = {"--transfer-time", kTransferTimeText};
    more.insert(more.end(), c.merges.begin(), c.merges.end());
    const ConvertedFiles converted = Convert(folder, testing::SampleImagePath(), more);
    const std::vector<PageFile> files =
        PageFiles(testing::SampleImage(), sample::kTransferTime, c.mergedLines);
    ASSERT_EQ(files.size(), 2U);
    EXPECT_EQ(files[0].bytes, converted.log);
    EXPECT_EQ(files[1].bytes, converted.uddf);
  }
}

// The page opens a UDDF file by its dcdump and datetime, as convert reads it back.
TEST(PageConvert, AUddfFilesDumpGivesTheFilesConvertMakesOfIt) {
  testing::TempFolder folder;
  const ConvertedFiles first =
      Convert(folder, testing::SampleImagePath(), {"--transfer-time", kTransferTimeText});
  testing::WriteBytes(folder.File("first.uddf"), first.uddf);
  testing::TempFolder again;
  // No transfer time is passed here, so yaro-cli has to take it from the UDDF file, as the page
  // does below from datetime.
  const ConvertedFiles fromUddf = Convert(again, folder.File("first.uddf"), {});

  const MemoryImage image = MemoryDumpImage(ElementText(first.uddf, "dcdump"));
  const LocalDateTime time = MemoryDumpTime(ElementText(first.uddf, "datetime"));
  const std::vector<PageFile> files = PageFiles(image, time, {});
  ASSERT_EQ(files.size(), 2U);
  // The name is built from the time read out of datetime, so it also shows that 19:30:00 survived
  // the way through the UDDF file.
  EXPECT_EQ(files[0].name, "2024-09-02_19-30-00.log");
  EXPECT_EQ(files[0].bytes, fromUddf.log);
  EXPECT_EQ(files[1].bytes, fromUddf.uddf);
}

}  // namespace
}  // namespace yaro
