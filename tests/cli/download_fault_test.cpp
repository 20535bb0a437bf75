// yaro-cli download run as the built program against a device that misbehaves: one that floods
// the line, a port that another program holds, a download after a cancelled one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "image/image_layout.h"
#include "sample_image.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ChildProcess;
using testing::ReadBytes;
using testing::TempFolder;

constexpr const char* kPrompt = "Datenübertragung am Aladin starten!\n";
constexpr const char* kReceiving = "    Empfange Daten vom Aladin !    \n";

Bytes Sample() {
  const auto sample = sample::BundledSampleImage();
  return {sample.begin(), sample.end()};
}

std::vector<std::string> Download(const std::string& device, const TempFolder& folder) {
  return {"download",
          "--port",
          device,
          "--log",
          folder.File("trip.log"),
          "--dump",
          folder.File("image.bin")};
}

// The logbook of the sample's eight dives and the image as received.
void ExpectTheSampleWritten(const TempFolder& folder) {
  EXPECT_EQ(ReadBytes(folder.File("image.bin")), Sample());
  const Bytes log = ReadBytes(folder.File("trip.log"));
  ASSERT_GE(log.size(), 12u);
  EXPECT_EQ(log[6], 8) << "eight dives in the header";
}

TEST(CliDownloadFault, AFloodEndsTheDownloadAfterTheImage) {
  TempFolder folder;
  testing::TestTerminal terminal;
  ChildProcess cli(YARO_CLI_PATH, Download(terminal.device(), folder));
  ASSERT_TRUE(cli.WaitForErrText(kPrompt));
  const testing::Flood flood(terminal.master(), testing::OnTheWire(Sample()), 20000);
  const testing::ProcessResult result = cli.Finish();
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, std::string(kPrompt) + kReceiving);
  ExpectTheSampleWritten(folder);
}

TEST(CliDownloadFault, ASecondCliOnTheSamePortIsToldItIsBusyAndTheFirstGoesOn) {
  TempFolder first;
  TempFolder second;
  testing::TestTerminal terminal;
  ChildProcess holder(YARO_CLI_PATH, Download(terminal.device(), first));
  ASSERT_TRUE(holder.WaitForErrText(kPrompt));

  ChildProcess other(YARO_CLI_PATH, Download(terminal.device(), second));
  const testing::ProcessResult refused = other.Finish();
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err.rfind("COM-Port bereits belegt!\n", 0), 0u) << refused.err;
  EXPECT_EQ(second.Names(), std::vector<std::string>{});

  terminal.Send(testing::OnTheWire(Sample()));
  const testing::ProcessResult result = holder.Finish();
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ExpectTheSampleWritten(first);
}

// A terminal program that holds the port in exclusive mode; only root may open it besides, so
// yaro-cli runs without root's capabilities, as a diver's own user.
TEST(CliDownloadFault, APortInExclusiveUseIsBusy) {
  TempFolder folder;
  testing::TestTerminal terminal;
  const int holder = ::open(terminal.device().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::ioctl(holder, TIOCEXCL), 0);

  ChildProcess cli(YARO_CLI_PATH, Download(terminal.device(), folder),
                   testing::Restricted({.withoutCapabilities = true, .fileSizeLimit = {}}));
  const testing::ProcessResult result = cli.Finish();
  if (result.exitCode == testing::kNotRestricted) {
    ::close(holder);
    GTEST_SKIP() << result.err;
  }
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err.rfind("COM-Port bereits belegt!\n", 0), 0u) << result.err;
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});

  terminal.Send({0x55, 0x01, 0x02});
  ASSERT_TRUE(terminal.WaitUntilQueued(3));
  char taken[3] = {};
  EXPECT_EQ(::read(holder, taken, sizeof taken), 3) << "the holder still has the line";
  ::close(holder);
}

TEST(CliDownloadFault, ADownloadAfterOneCancelledMidwayTakesOnlyTheNewImage) {
  testing::TestTerminal terminal;
  Bytes older(kImageSize, 0x11);
  older[0] = kSyncStored;
  const Bytes olderOnTheWire = testing::OnTheWire(older);
  {
    TempFolder folder;
    ChildProcess cli(YARO_CLI_PATH, Download(terminal.device(), folder));
    ASSERT_TRUE(cli.WaitForErrText(kPrompt));
    terminal.Send({olderOnTheWire.begin(), olderOnTheWire.begin() + 150});
    ASSERT_TRUE(cli.WaitForErrText(kReceiving));
    cli.Signal(SIGINT);
    const testing::ProcessResult cancelled = cli.Finish();
    EXPECT_EQ(cancelled.exitCode, 130);
    EXPECT_EQ(cancelled.out, "");
    EXPECT_EQ(cancelled.err, std::string(kPrompt) + kReceiving);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{});
  }

  // The device goes on after the cancel; these bytes wait at the port for the next download.
  Bytes late(50, 0x22);
  late[0] = late[1] = late[2] = kSyncOnWire;
  terminal.Send(late);
  ASSERT_TRUE(terminal.WaitUntilQueued(static_cast<int>(late.size())));

  TempFolder folder;
  ChildProcess cli(YARO_CLI_PATH, Download(terminal.device(), folder));
  ASSERT_TRUE(cli.WaitForErrText(kPrompt));
  terminal.Send(testing::OnTheWire(Sample()));
  const testing::ProcessResult result = cli.Finish();
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ExpectTheSampleWritten(folder);
}

// The diver presses Ctrl+C just as the last byte comes in: the program is held while both wait
// for it, so that it sees them together. It must stay a cancel, whichever it takes first.
TEST(CliDownloadFault, ACtrlCThatComesWithTheLastByteIsACancel) {
  TempFolder folder;
  testing::TestTerminal terminal;
  ChildProcess cli(YARO_CLI_PATH, Download(terminal.device(), folder));
  ASSERT_TRUE(cli.WaitForErrText(kPrompt));
  const Bytes wire = testing::OnTheWire(Sample());
  terminal.Send({wire.begin(), wire.end() - 1});
  ASSERT_TRUE(cli.WaitForErrText(kReceiving));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!terminal.AllTaken() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(terminal.AllTaken()) << "all but the last byte read";

  cli.Signal(SIGSTOP);
  siginfo_t stopped{};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(cli.Pid()), &stopped, WSTOPPED | WNOWAIT), 0);
  terminal.Send({wire.back()});
  ASSERT_TRUE(terminal.WaitUntilQueued(1));
  cli.Signal(SIGINT);
  cli.Signal(SIGCONT);

  const testing::ProcessResult result = cli.Finish();
  EXPECT_EQ(result.exitCode, 130) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

}  // namespace
}  // namespace yaro
