// The serial layer and the reception under a device that misbehaves, on a pseudo-terminal that
// the test drives as the dive computer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdio>
#include <functional>

#include "platform/fault_injection.h"
#include "platform/local_clock.h"
#include "platform/open_port.h"
#include "platform/serial_port.h"
#include "sample_image.h"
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

Bytes Stored(const SharedState& state) {
  return {state.ImageBuffer.begin(), state.ImageBuffer.end()};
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
// pass of the reception loop.
class HandFrontEnd final : public ReceptionFrontEnd {
 public:
  HandFrontEnd(std::function<void()> onShow, std::function<void()> onPass)
      : onShow_(std::move(onShow)), onPass_(std::move(onPass)) {}

  void ResetProgress(int, int, int) override {}
  void StepProgress() override {}
  void SetLabel1(const std::string&) override {}
  void Show() override { onShow_(); }
  void Hide() override {}
  void ProcessMessages() override {
    QCoreApplication::processEvents();
    onPass_();
  }
  void WaitForByteOrMessage() override {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    onPass_();
  }

 private:
  std::function<void()> onShow_;
  std::function<void()> onPass_;
};

// A reader that kept every byte the device floods it with would grow by hundreds of megabytes a
// second; the port's input buffer is bounded.
constexpr long kGrowthBoundKilobytes = 64 * 1024;

TEST(SerialFault, AFloodIsTakenFromItsFirst0x55For2051BytesInBoundedMemory) {
  EnsureApplication();
  testing::TestTerminal terminal;
  SerialPort port;
  OpenPort(port, terminal.device());
  SharedState state;
  const long before = ResidentKilobytes();
  long growth = 0;
  int passes = 0;
  HandFrontEnd frontEnd([] {},
                        [&] {
                          if (++passes % 1000 != 0) {
                            return;
                          }
                          growth = std::max(growth, ResidentKilobytes() - before);
                          if (growth > kGrowthBoundKilobytes) {
                            Button1Click(state);  // stop before the machine runs out
                          }
                        });
  const testing::Flood flood(terminal.master(), testing::OnTheWire(Sample()), 100000);
  ReceiveImage(state, port, frontEnd, LocalNow);

  RecordProperty("residentGrowthKilobytes", static_cast<int>(growth));
  RecordProperty("bytesFlooded", std::to_string(flood.sent()));
  EXPECT_LT(growth, kGrowthBoundKilobytes);
  EXPECT_FALSE(state.TransferAborted);
  EXPECT_EQ(state.ReceivedCount, 2051);
  EXPECT_EQ(Stored(state), Sample()) << "nothing before the first 0x55, nothing after the image";
}

// The desktop program keeps the port open after a cancel; the next transfer must start afresh.
TEST(SerialFault, AReceptionAfterOneCancelledMidwayTakesOnlyTheNewImage) {
  EnsureApplication();
  testing::TestTerminal terminal;
  SerialPort port;
  OpenPort(port, terminal.device());
  SharedState state;

  Bytes older(kImageSize, 0x11);
  older[0] = kSyncStored;
  const Bytes olderOnTheWire = testing::OnTheWire(older);
  HandFrontEnd cancelAfter100(
      [&] {
        terminal.Send({olderOnTheWire.begin(), olderOnTheWire.begin() + 150});
      },
      [&] {
        if (state.ReceivedCount == 100) {
          Button1Click(state);
        }
      });
  ReceiveImage(state, port, cancelAfter100, LocalNow);
  ASSERT_TRUE(state.TransferAborted);
  ASSERT_TRUE(port.IsOpen());

  // The device goes on after the cancel; these bytes wait at the port for the next reception.
  Bytes late(50, 0x22);
  late[0] = late[1] = late[2] = kSyncOnWire;
  terminal.Send(late);
  ASSERT_TRUE(terminal.WaitUntilQueued(static_cast<int>(late.size())));

  state.TransferAborted = false;  // as the transfer button does
  HandFrontEnd plain([&] { terminal.Send(testing::OnTheWire(Sample())); }, [] {});
  ReceiveImage(state, port, plain, LocalNow);
  EXPECT_FALSE(state.TransferAborted);
  EXPECT_EQ(Stored(state), Sample());
}

}  // namespace
}  // namespace yaro
