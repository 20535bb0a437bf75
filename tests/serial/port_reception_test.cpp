// A reception run by the event loop, from a pseudo-terminal that the test drives as the dive
// computer, into a display that records what it was told.
#include "serial/port_reception.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "image/bit_reverse.h"
#include "sample_image.h"
#include "serial/open_port.h"
#include "support/counted_signal.h"
#include "support/fault_injection.h"
#include "texts/errors.h"

namespace yaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The event loops and timers need an application object. It is static, so the first call makes it
// and later ones do nothing; argc and argv are static because Qt refers to them for as long as the
// application lives.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "yaro-test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
}

// The fixed time that the receptions get from their clock, so a transfer time can be compared with
// it.
const LocalDateTime kNow{2024, 9, 1, 2, 19, 30, 5, 250};

class RecordingDisplay final : public ReceptionDisplay {
 public:
  // The -1 shows that ResetProgress has not been called.
  int minimum = -1, maximum = -1, step = -1, position = -1;
  std::vector<std::string> labels;
  int shows = 0, hides = 0;
  bool visible = false;

  void ResetProgress(int min, int max, int stepSize) override {
    minimum = min;
    maximum = max;
    step = stepSize;
    position = min;
  }
  void StepProgress() override { position += step; }
  void SetStatusText(const CoreText& text) override { labels.push_back(GermanText(text)); }
  void ShowSilence(bool silent) override { silences.push_back(silent); }
  std::vector<bool> silences;
  void Show() override {
    ++shows;
    visible = true;
  }
  void Hide() override {
    ++hides;
    visible = false;
  }
};

struct Receiving {
  explicit Receiving(std::chrono::milliseconds silence = PortReception::kSilenceLimit)
      : silenceLimit(silence) {
    EnsureApplication();
    OpenPort(port, terminal.device());
    image.fill(0x5A);
  }

  // The event loop until the reception has ended; false when it has not after ten seconds.
  bool UntilEnded() {
    // The end may already have been signalled, for instance inside Start(); a loop started after
    // that would wait for the signal in vain.
    if (reception.Ended()) {
      return true;
    }
    QEventLoop loop;
    QObject::connect(&reception, &PortReception::ended, &loop, &QEventLoop::quit);
    // With the loop as its context the timer dies with it. The exit code 1 tells the timeout from
    // quit(), which gives 0.
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
  }

  // The event loop for a while, the reception going on.
  static void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
  }

  std::chrono::milliseconds silenceLimit;
  testing::TestTerminal terminal;
  SerialPort port;
  MemoryImage image{};
  RecordingDisplay display;
  bool displayVisibleAtClock = false;
  PortReception reception{port, image, display,
                          [this] {
                            displayVisibleAtClock = display.visible;
                            return kNow;
                          },
                          silenceLimit};
};

// A whole image as the device sends it: the sync byte, then the fill. The bits arrive in reverse
// order, so a fill of 0x10 is stored as 0x08.
Bytes Wire(std::uint8_t fill) {
  Bytes wire(kImageSize, fill);
  wire[0] = kSyncOnWire;
  return wire;
}

// From the last byte on the image is only in memory: a signal that would end the program waits
// until whoever keeps the image lets it go.
TEST(PortReception, HoldsTheEndingSignalsFromTheLastByteUntilTheyAreLetGo) {
  const testing::CountedSignal signal;
  Receiving r;
  r.reception.Start();
  r.terminal.Send(Wire(0x20));
  ASSERT_TRUE(r.UntilEnded());
  ASSERT_EQ(r.reception.Result().end, ReceptionEnd::Received);
  signal.Send();
  EXPECT_EQ(signal.Arrived(), 0) << "not held after the last byte";
  std::unique_ptr<SignalsHeld> held = r.reception.TakeHeldSignals();
  ASSERT_NE(held, nullptr);
  held.reset();
  EXPECT_EQ(signal.Arrived(), 1) << "not let go";
}

TEST(PortReception, HoldsNoSignalWithoutTheWholeImage) {
  const testing::CountedSignal signal;
  Receiving r;
  r.reception.Start();
  const Bytes wire = Wire(0x20);
  r.terminal.Send(Bytes(wire.begin(), wire.begin() + 100));
  r.reception.Cancel();
  EXPECT_EQ(r.reception.TakeHeldSignals(), nullptr);
  signal.Send();
  EXPECT_EQ(signal.Arrived(), 1);
}

TEST(PortReception, TheBarAndTheStatusFollowTheCaptureUntilTheImageIsIn) {
  Receiving r;
  r.reception.Start();
  EXPECT_EQ(r.display.labels, std::vector<std::string>{kStartTransferText.German()});
  EXPECT_EQ(r.display.shows, 1);
  EXPECT_EQ(r.display.position, 0);
  Bytes wire = Wire(0x20);
  wire[5] = kSyncOnWire;
  wire.insert(wire.begin(), {0x13, 0x13});
  r.terminal.Send(wire);
  ASSERT_TRUE(r.UntilEnded());

  EXPECT_EQ(r.reception.Result().end, ReceptionEnd::Received);
  EXPECT_EQ(r.reception.Result().storedBytes, kImageSize);
  EXPECT_EQ(r.display.labels,
            (std::vector<std::string>{kStartTransferText.German(), kReceivingText.German()}));
  EXPECT_EQ(r.display.minimum, 0);
  EXPECT_EQ(r.display.maximum, 2048);
  EXPECT_EQ(r.display.position, 2051);
  EXPECT_EQ(r.display.hides, 1);
  EXPECT_TRUE(r.displayVisibleAtClock) << "the transfer time is taken before the hide";
  EXPECT_EQ(r.reception.Result().transferTime.second, kNow.second);
  EXPECT_EQ(r.image[0], 0xAA);
  EXPECT_EQ(r.image[5], 0xAA);
  EXPECT_EQ(r.image[6], BitReverseTable[0x20]);
}

// A device that falls silent once it has begun: the display says so while the reception waits
// on, and takes it back when bytes come again.
TEST(PortReception, ASilenceAfterTheFirstSyncByteIsToldAndTakenBackWhenBytesCome) {
  Receiving r(std::chrono::milliseconds(100));
  r.reception.Start();
  const Bytes wire = Wire(0x20);
  r.terminal.Send(Bytes(wire.begin(), wire.begin() + 1000));
  Receiving::Wait(400);
  EXPECT_EQ(r.display.silences, std::vector<bool>{true});
  EXPECT_FALSE(r.reception.Ended()) << "the reception waits on";
  r.terminal.Send(Bytes(wire.begin() + 1000, wire.end()));
  ASSERT_TRUE(r.UntilEnded());
  EXPECT_EQ(r.reception.Result().end, ReceptionEnd::Received);
  EXPECT_EQ(r.display.silences, (std::vector<bool>{true, false}));
}

// Before the device begins (the diver has yet to start it), waiting is no silence; nor is noise
// without a sync byte.
TEST(PortReception, NoSilenceIsToldBeforeTheFirstSyncByte) {
  Receiving r(std::chrono::milliseconds(100));
  r.reception.Start();
  r.terminal.Send(Bytes(20, 0x13));
  Receiving::Wait(400);
  r.reception.Cancel();
  EXPECT_TRUE(r.display.silences.empty());
}

TEST(PortReception, DiscardsWhatTheDeviceSentBeforeItStarted) {
  Receiving r;
  // Starts with a sync byte on purpose. If these bytes were kept, the image would begin here and
  // image[1] would be 0x80, the reverse of 0x01, instead of 0x08.
  r.terminal.Send({0x55, 0x01, 0x02});
  ASSERT_TRUE(r.terminal.WaitUntilQueued(3));
  ASSERT_TRUE(r.port.BytesAvailable()) << "the early bytes wait in the port";
  r.reception.Start();
  r.terminal.Send(Wire(0x10));
  ASSERT_TRUE(r.UntilEnded());
  EXPECT_EQ(r.reception.Result().end, ReceptionEnd::Received);
  EXPECT_EQ(r.image[1], 0x08) << "the image starts at the sync byte sent after the start";
}

TEST(PortReception, BytesAfterTheImageWaitAtThePort) {
  Receiving r;
  r.reception.Start();
  Bytes wire = Wire(0x11);
  wire.insert(wire.end(), {0x55, 0x13});
  r.terminal.Send(wire);
  ASSERT_TRUE(r.UntilEnded());
  // The reception ended with byte 2051 and took nothing more, so both extra bytes can still be
  // read.
  EXPECT_EQ(r.port.Read(10), (Bytes{0x55, 0x13})) << "for the next reception to discard";
}

TEST(PortReception, ACancelEndsItAndLeavesTheRestOfTheImage) {
  Receiving r;
  r.reception.Start();
  Bytes part(100, 0x01);
  part[0] = kSyncOnWire;
  r.terminal.Send(part);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // No more than 100 bytes are sent, so the position rests at 100 once they are stored and the
    // poll cannot miss it.
    if (r.display.position == 100) {
      r.reception.Cancel();  // the diver's button, from the event loop
    }
  });
  poll.start(1);
  ASSERT_TRUE(r.UntilEnded());

  EXPECT_EQ(r.reception.Result().end, ReceptionEnd::Cancelled);
  EXPECT_EQ(r.reception.Result().storedBytes, 100u);
  // The last byte sent, 0x01 reversed; the next one still holds the filler.
  EXPECT_EQ(r.image[99], 0x80);
  EXPECT_EQ(r.image[100], 0x5A);
  EXPECT_EQ(r.reception.Result().transferTime.year, kNow.year);
  EXPECT_EQ(r.display.hides, 1);
}

TEST(PortReception, ACancelBeforeItStartsEndsItWithoutShowingOrReading) {
  Receiving r;
  r.reception.Cancel();
  // The earlier cancel has to hold: this start must neither show the display nor read from the
  // port.
  r.reception.Start();
  EXPECT_TRUE(r.reception.Ended());
  EXPECT_EQ(r.reception.Result().end, ReceptionEnd::Cancelled);
  EXPECT_EQ(r.display.shows, 0);
  r.terminal.Send(Wire(0x10));
  ASSERT_TRUE(r.terminal.WaitUntilQueued(static_cast<int>(kImageSize)));
  // Gives a reception that was still listening the chance to take the waiting bytes, so that the
  // zero below means something.
  QCoreApplication::processEvents();
  EXPECT_EQ(r.reception.Result().storedBytes, 0u);
  EXPECT_EQ(r.image[0], 0x5A);
}

TEST(PortReception, ACancelAfterTheImageIsInChangesNothing) {
  Receiving r;
  r.reception.Start();
  r.terminal.Send(Wire(0x10));
  ASSERT_TRUE(r.UntilEnded());
  // The result is already settled; a late cancel must neither replace it nor hide the display a
  // second time.
  r.reception.Cancel();
  EXPECT_EQ(r.reception.Result().end, ReceptionEnd::Received);
  EXPECT_EQ(r.display.hides, 1);
}

TEST(PortReception, AClosedPortFailsAtTheStartWithNothingShown) {
  Receiving r;
  r.port.Close();
  int ends = 0;
  // Connected before the start, because the signal comes from within Start() and no event loop
  // runs here.
  QObject::connect(&r.reception, &PortReception::ended, [&ends] { ++ends; });
  r.reception.Start();
  EXPECT_TRUE(r.reception.Ended());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(r.reception.Result().end, ReceptionEnd::Failed);
  EXPECT_NE(GermanText(r.reception.Result().failure).find("nicht geöffnet"), std::string::npos)
      << GermanText(r.reception.Result().failure);
  EXPECT_EQ(r.display.shows, 0);
  EXPECT_EQ(r.reception.Result().transferTime.year, 0) << "no transfer time after an error";
}

// What the device sent before it hung up counts; only an incomplete image is a fault, and the
// display stays as it was for the message over it.
TEST(PortReception, AHangUpInTheMiddleFailsItWithTheBytesStored) {
  Receiving r;
  r.reception.Start();
  Bytes part(700, 0x10);
  part[0] = kSyncOnWire;
  r.terminal.Send(part);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // Hangs up once all 700 bytes are stored, so the count expected below is exact.
    if (r.display.position == 700) {
      r.terminal.HangUp();
    }
  });
  poll.start(1);
  ASSERT_TRUE(r.UntilEnded());
  EXPECT_EQ(r.reception.Result().end, ReceptionEnd::Failed);
  EXPECT_NE(GermanText(r.reception.Result().failure).find(r.terminal.device()), std::string::npos)
      << GermanText(r.reception.Result().failure);
  EXPECT_EQ(r.reception.Result().storedBytes, 700u);
  EXPECT_EQ(r.display.hides, 0);
  EXPECT_TRUE(r.display.visible);
}

TEST(PortReception, ACancelBeforeAny0x55StoresNothing) {
  Receiving r;
  r.reception.Start();
  r.terminal.Send(Bytes(40, 0x13));
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (r.terminal.AllTaken()) {
      r.reception.Cancel();
    }
  });
  poll.start(1);
  ASSERT_TRUE(r.UntilEnded());
  EXPECT_EQ(r.reception.Result().end, ReceptionEnd::Cancelled);
  EXPECT_EQ(r.reception.Result().storedBytes, 0u);
  EXPECT_EQ(r.display.labels, std::vector<std::string>{kStartTransferText.German()});
  EXPECT_EQ(r.display.position, 0);
  EXPECT_EQ(r.display.hides, 1);
  MemoryImage untouched{};
  untouched.fill(0x5A);
  EXPECT_EQ(r.image, untouched) << "the image as it was";
}

Bytes Sample() {
  const auto sample = sample::BundledSampleImage();
  return {sample.begin(), sample.end()};
}

// The second number in statm is the resident size in pages. With pages of 4096 bytes each counts 4
// KB, so 5000 pages give 20000. The result is 0 if the file cannot be read.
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

// A reader that kept every byte the device floods it with would grow by hundreds of megabytes a
// second; the port's input buffer is bounded, and the reception takes no more than the image.
TEST(PortReception, AFloodIsTakenFromItsFirst0x55For2051BytesInBoundedMemory) {
  Receiving r;
  r.image.fill(0);
  const long before = ResidentKilobytes();
  r.reception.Start();
  // Sends from its construction until the end of the test, so the growth is measured while bytes
  // still arrive.
  const testing::Flood flood(r.terminal.master(), testing::OnTheWire(Sample()), 100000);
  ASSERT_TRUE(r.UntilEnded());
  const long growth = ResidentKilobytes() - before;
  RecordProperty("residentGrowthKilobytes", static_cast<int>(growth));
  // The limit is 64 MB, counted in kilobytes.
  EXPECT_LT(growth, 64 * 1024);
  EXPECT_EQ(r.reception.Result().end, ReceptionEnd::Received);
  EXPECT_EQ(Bytes(r.image.begin(), r.image.end()), Sample())
      << "nothing before the first 0x55, nothing after the image";
}

// What the device put on the line before it hung up: noise without 0x55, the first imageBytes of
// the image, then more 0x55.
struct HangUpCase {
  const char* name;
  std::size_t noise;
  std::size_t imageBytes;
  std::size_t trailing;
  // Decides the expected end: Received if all 2051 bytes came before the hang-up, Failed
  // otherwise.
  bool imageComplete;
};

// GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const HangUpCase& c, std::ostream* out) {
  *out << c.name;
}

class PortReceptionHangUp : public ::testing::TestWithParam<HangUpCase> {};

// The hardest order: the port has read everything before the hang-up, and one readyRead brings
// the bytes and the failure together. What arrived counts; only an incomplete image is a fault.
TEST_P(PortReceptionHangUp, TheBytesReadBeforeTheHangUpAreTakenFirst) {
  const HangUpCase& c = GetParam();
  const Bytes wire = testing::OnTheWire(Sample());
  // The noise must not contain 0x55, or the image would start inside it. For NoiseTheImageAndMore
  // the line is 40 + 2051 + 20 = 2111 bytes long, of which the middle 2051 are stored.
  Bytes line(c.noise, 0x2A);
  line.insert(line.end(), wire.begin(), wire.begin() + static_cast<std::ptrdiff_t>(c.imageBytes));
  line.insert(line.end(), c.trailing, kSyncOnWire);

  Receiving r;
  r.reception.Start();
  r.terminal.Send(line);
  // The order of these steps sets up the case: the bytes reach the terminal, the port reads them
  // without the event loop, nothing is left in the terminal, and then the line goes dead. The
  // reception has not seen a byte until UntilEnded runs the loop.
  ASSERT_TRUE(r.terminal.WaitUntilQueued(static_cast<int>(line.size())));
  ASSERT_TRUE(r.port.BytesAvailable()) << "the port reads what is there, outside the event loop";
  ASSERT_TRUE(r.terminal.AllTaken());
  r.terminal.HangUp();
  ASSERT_TRUE(r.UntilEnded());

  EXPECT_EQ(r.reception.Result().end,
            c.imageComplete ? ReceptionEnd::Received : ReceptionEnd::Failed)
      << GermanText(r.reception.Result().failure);
  EXPECT_EQ(r.reception.Result().storedBytes, c.imageBytes);
  const Bytes sample = Sample();
  EXPECT_TRUE(std::equal(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(c.imageBytes),
                         r.image.begin()))
      << "the bytes stored are the image's first ones";
}

// The two complete cases show that a hang-up after the last byte is no fault; AllButTheLastByte,
// with 2050 bytes, shows that one missing byte is.
INSTANTIATE_TEST_SUITE_P(
    PortReception, PortReceptionHangUp,
    ::testing::Values(HangUpCase{"WholeImage", 0, kImageSize, 0, true},
                      HangUpCase{"NoiseTheImageAndMore", 40, kImageSize, 20, true},
                      HangUpCase{"HalfTheImage", 0, 1000, 0, false},
                      HangUpCase{"AllButTheLastByte", 0, kImageSize - 1, 0, false},
                      HangUpCase{"OnlyNoise", 40, 0, 0, false}),
    [](const ::testing::TestParamInfo<HangUpCase>& info) { return std::string(info.param.name); });

// The desktop program keeps the port open after a cancel; the next transfer must start afresh.
TEST(PortReception, AReceptionAfterOneCancelledMidwayTakesOnlyTheNewImage) {
  Receiving first;
  Bytes older(kImageSize, 0x11);
  older[0] = kSyncStored;
  const Bytes olderOnTheWire = testing::OnTheWire(older);
  first.reception.Start();
  first.terminal.Send({olderOnTheWire.begin(), olderOnTheWire.begin() + 150});
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // At least 100 rather than exactly 100, because all 150 bytes may be stored between two polls.
    if (first.display.position >= 100) {
      first.reception.Cancel();
    }
  });
  poll.start(1);
  ASSERT_TRUE(first.UntilEnded());
  ASSERT_EQ(first.reception.Result().end, ReceptionEnd::Cancelled);
  ASSERT_TRUE(first.port.IsOpen());

  // The device goes on after the cancel; these bytes wait at the port for the next reception.
  Bytes late(50, 0x22);
  // Sync bytes at the front make the test strict: if the late bytes were not discarded, the second
  // image would start with them.
  late[0] = late[1] = late[2] = kSyncOnWire;
  first.terminal.Send(late);
  ASSERT_TRUE(first.terminal.WaitUntilQueued(static_cast<int>(late.size())));

  MemoryImage image{};
  RecordingDisplay display;
  // Uses the port left open by the first reception, but an image and a display of its own, so
  // nothing of the older transfer can hide in the comparison.
  PortReception second(first.port, image, display, [] { return kNow; });
  QEventLoop loop;
  QObject::connect(&second, &PortReception::ended, &loop, &QEventLoop::quit);
  second.Start();
  // Sent after Start(), which throws away whatever was waiting before it.
  first.terminal.Send(testing::OnTheWire(Sample()));
  QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
  ASSERT_EQ(loop.exec(), 0) << "the second reception did not end";
  EXPECT_EQ(second.Result().end, ReceptionEnd::Received);
  EXPECT_EQ(Bytes(image.begin(), image.end()), Sample());
}

}  // namespace
}  // namespace yaro
