// The serial layer and the reception under a device that misbehaves, on a pseudo-terminal that
// the test drives as the dive computer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "platform/fault_injection.h"
#include "platform/local_clock.h"
#include "platform/open_port.h"
#include "platform/serial_port.h"
#include "sample_image.h"
#include "transfer/errors.h"
#include "transfer/reception.h"

namespace yaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "yaro-test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
}

Bytes Sample() {
  const auto sample = sample::BundledSampleImage();
  return {sample.begin(), sample.end()};
}

Bytes Stored(const MemoryImage& image) {
  return {image.begin(), image.end()};
}

long ResidentKilobytes() {
  long size = 0;
  long resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr || std::fscanf(statm, "%ld %ld", &size, &resident) != 2) {
    resident = 0;
  }
  if (statm != nullptr) {
    std::fclose(statm);
  }
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The progress window reduced to the event loop, with a hand on the window's show and on every
// pass of the reception loop, which learns how many bytes the bar has counted.
class HandFrontEnd final : public ReceptionFrontEnd {
 public:
  HandFrontEnd(std::function<void()> onShow, std::function<void(int stored)> onPass)
      : onShow_(std::move(onShow)), onPass_(std::move(onPass)) {}

  void ResetProgress(int, int, int) override { stored_ = 0; }
  void StepProgress() override { ++stored_; }
  void SetStatusText(const std::string&) override {}
  void Show() override { onShow_(); }
  void Hide() override {}
  void ProcessMessages() override {
    QCoreApplication::processEvents();
    onPass_(stored_);
  }
  void WaitForByteOrMessage() override {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    onPass_(stored_);
  }

 private:
  std::function<void()> onShow_;
  std::function<void(int)> onPass_;
  int stored_ = 0;
};

// A reader that kept every byte the device floods it with would grow by hundreds of megabytes a
// second; the port's input buffer is bounded.
constexpr long kGrowthBoundKilobytes = 64 * 1024;

TEST(SerialFault, AFloodIsTakenFromItsFirst0x55For2051BytesInBoundedMemory) {
  EnsureApplication();
  testing::TestTerminal terminal;
  SerialPort port;
  OpenPort(port, terminal.device());
  MemoryImage image{};
  CancelRequest cancel;
  const long before = ResidentKilobytes();
  long growth = 0;
  int passes = 0;
  HandFrontEnd frontEnd([] {},
                        [&](int) {
                          if (++passes % 1000 != 0) {
                            return;
                          }
                          growth = std::max(growth, ResidentKilobytes() - before);
                          if (growth > kGrowthBoundKilobytes) {
                            cancel.Request();  // stop before the machine runs out
                          }
                        });
  const testing::Flood flood(terminal.master(), testing::OnTheWire(Sample()), 100000);
  const ReceptionResult result = ReceiveImage(image, port, frontEnd, cancel, LocalNow);

  RecordProperty("residentGrowthKilobytes", static_cast<int>(growth));
  RecordProperty("bytesFlooded", std::to_string(flood.sent()));
  EXPECT_LT(growth, kGrowthBoundKilobytes);
  EXPECT_EQ(result.end, ReceptionEnd::Received);
  EXPECT_EQ(result.storedBytes, 2051u);
  EXPECT_EQ(Stored(image), Sample()) << "nothing before the first 0x55, nothing after the image";
}

// The desktop program keeps the port open after a cancel; the next transfer must start afresh.
TEST(SerialFault, AReceptionAfterOneCancelledMidwayTakesOnlyTheNewImage) {
  EnsureApplication();
  testing::TestTerminal terminal;
  SerialPort port;
  OpenPort(port, terminal.device());
  MemoryImage image{};

  Bytes older(kImageSize, 0x11);
  older[0] = kSyncStored;
  const Bytes olderOnTheWire = testing::OnTheWire(older);
  CancelRequest cancelFirst;
  HandFrontEnd cancelAfter100(
      [&] {
        terminal.Send({olderOnTheWire.begin(), olderOnTheWire.begin() + 150});
      },
      [&](int stored) {
        if (stored == 100) {
          cancelFirst.Request();
        }
      });
  ASSERT_EQ(ReceiveImage(image, port, cancelAfter100, cancelFirst, LocalNow).end,
            ReceptionEnd::Cancelled);
  ASSERT_TRUE(port.IsOpen());

  // The device goes on after the cancel; these bytes wait at the port for the next reception.
  Bytes late(50, 0x22);
  late[0] = late[1] = late[2] = kSyncOnWire;
  terminal.Send(late);
  ASSERT_TRUE(terminal.WaitUntilQueued(static_cast<int>(late.size())));

  CancelRequest cancelSecond;  // as the transfer button gives each reception its own
  HandFrontEnd plain([&] { terminal.Send(testing::OnTheWire(Sample())); }, [](int) {});
  EXPECT_EQ(ReceiveImage(image, port, plain, cancelSecond, LocalNow).end, ReceptionEnd::Received);
  EXPECT_EQ(Stored(image), Sample());
}

// Runs the event loop until done holds; false after ten seconds.
bool ProcessEventsUntil(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(10000);
  while (!done()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// What the device put on the line before it hung up: noise without 0x55, the first imageBytes of
// the image, then more 0x55.
struct HangUpCase {
  const char* name;
  std::size_t noise;
  std::size_t imageBytes;
  std::size_t trailing;
  bool imageComplete;
};

void PrintTo(const HangUpCase& c, std::ostream* out) {
  *out << c.name;
}

class HangUpAfterBytesTest : public ::testing::TestWithParam<HangUpCase> {};

// The hardest order: the port has read everything and has seen the hang-up before the reception
// takes its first byte. What arrived counts all the same; only an incomplete image is a fault.
TEST_P(HangUpAfterBytesTest, TheBytesReadBeforeTheHangUpAreTakenFirst) {
  EnsureApplication();
  const HangUpCase& c = GetParam();
  const Bytes wire = testing::OnTheWire(Sample());
  Bytes line(c.noise, 0x2A);
  line.insert(line.end(), wire.begin(), wire.begin() + static_cast<std::ptrdiff_t>(c.imageBytes));
  line.insert(line.end(), c.trailing, kSyncOnWire);

  testing::TestTerminal terminal;
  SerialPort port;
  OpenPort(port, terminal.device());
  MemoryImage image{};
  CancelRequest cancel;
  bool allReadThenHungUp = false;
  HandFrontEnd frontEnd(
      [&] {
        terminal.Send(line);
        if (ProcessEventsUntil([&] { return terminal.AllTaken(); })) {
          terminal.HangUp();
          allReadThenHungUp = ProcessEventsUntil([&] { return !port.IsOpen(); });
        }
      },
      [](int) {});

  const ReceptionResult result = ReceiveImage(image, port, frontEnd, cancel, LocalNow);
  EXPECT_EQ(result.end, c.imageComplete ? ReceptionEnd::Received : ReceptionEnd::Failed)
      << result.failure;
  ASSERT_TRUE(allReadThenHungUp) << "the port did not read the bytes or see the hang-up";
  EXPECT_EQ(result.storedBytes, c.imageBytes);
  const Bytes sample = Sample();
  EXPECT_TRUE(std::equal(sample.begin(),
                         sample.begin() + static_cast<std::ptrdiff_t>(result.storedBytes),
                         image.begin()))
      << "the bytes stored are the image's first ones";
  if (c.imageComplete) {
    EXPECT_THROW(port.FlushInBuffer(), SerialPortError)
        << "the next reception still learns that the line is gone";
  }
}

INSTANTIATE_TEST_SUITE_P(
    SerialFault, HangUpAfterBytesTest,
    ::testing::Values(HangUpCase{"WholeImage", 0, kImageSize, 0, true},
                      HangUpCase{"NoiseTheImageAndMore", 40, kImageSize, 20, true},
                      HangUpCase{"HalfTheImage", 0, 1000, 0, false},
                      HangUpCase{"AllButTheLastByte", 0, kImageSize - 1, 0, false},
                      HangUpCase{"OnlyNoise", 40, 0, 0, false}),
    [](const ::testing::TestParamInfo<HangUpCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
