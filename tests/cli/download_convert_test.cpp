// What yaro-cli download kept converts back to the download's own logbook, without a
// --transfer-time: its image in the archive, with the record beside it, and its UDDF file, which
// carries the image. Against yaro-sim on a pseudo-terminal, with XDG_DATA_HOME in a temporary
// folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/child_process.h"
#include "support/serial_sim.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::ProcessResult;
using testing::ReadBytes;
using testing::SerialSim;
using testing::TempFolder;

constexpr const char* kPrompt = "Datenübertragung am Aladin starten!";

// The diver starts the transfer once yaro-cli asks for it.
ProcessResult Download(SerialSim& sim, const TempFolder& folder,
                       const std::vector<std::string>& files) {
  std::vector<std::string> args = {"download", "--port", sim.device()};
  args.insert(args.end(), files.begin(), files.end());
  testing::ChildOptions options;
  options.environment.push_back("XDG_DATA_HOME=" + folder.File("data"));
  ChildProcess cli(YARO_CLI_PATH, args, std::move(options));
  if (cli.WaitForErrText(kPrompt)) {
    sim.Trigger();
  }
  return cli.Finish();
}

fs::path TheArchivedImage(const TempFolder& folder) {
  for (const auto& item : fs::directory_iterator(folder.path() / "data/yaro/archive/034721")) {
    if (item.path().extension() == ".bin") {
      return item.path();
    }
  }
  return {};
}

// The panel and the list, without the closing lines that name the files.
std::string Report(const std::string& out) {
  return out.substr(0, out.find("Das Logbuch"));
}

TEST(DownloadThenConvert, TheArchivedImageAndTheUddfFileGiveTheSameLogbookAndList) {
  TempFolder folder;
  SerialSim sim({"--fast"});
  const ProcessResult download =
      Download(sim, folder, {"--log", folder.File("trip.log"), "--uddf", folder.File("trip.uddf")});
  ASSERT_EQ(download.exitCode, 0) << download.err;

  const std::string sources[] = {TheArchivedImage(folder).string(), folder.File("trip.uddf")};
  for (const std::string& source : sources) {
    const std::string log = folder.File(fs::path(source).filename().string() + ".log");
    const ProcessResult convert =
        testing::RunProcess(YARO_CLI_PATH, {"convert", source, "--log", log});
    ASSERT_EQ(convert.exitCode, 0) << source << ": " << convert.err;
    EXPECT_EQ(Report(convert.out), Report(download.out)) << source;
    EXPECT_EQ(ReadBytes(log), ReadBytes(folder.File("trip.log"))) << source;
  }
}

}  // namespace
}  // namespace yaro
