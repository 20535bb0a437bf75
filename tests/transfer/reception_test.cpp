// The reception loop against a scripted port and a recording progress window.
#include "transfer/reception.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "transfer/bit_reverse.h"
#include "transfer/errors.h"

namespace yaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes already received wait in the port; the incoming ones arrive, a few per wait, only while
// the front end sleeps, as a serial line delivers them.
class ScriptedPort : public ReceptionPort {
 public:
  std::deque<std::uint8_t> received;
  std::deque<std::uint8_t> incoming;
  std::size_t arrivingPerWait = 7;
  int flushes = 0;
  int readsBeforeFirstFlush = 0;
  int failAfterReads = -1;  // throws once this many bytes have been taken

  void FlushInBuffer() override {
    ++flushes;
    received.clear();
  }
  bool CharReady() override {
    FailWhenDue();
    return !received.empty();
  }
  std::uint8_t GetChar() override {
    FailWhenDue();
    if (flushes == 0) {
      ++readsBeforeFirstFlush;
    }
    const std::uint8_t c = received.front();
    received.pop_front();
    ++reads_;
    return c;
  }
  bool Silent() const { return received.empty() && incoming.empty(); }
  void Arrive() {
    for (std::size_t i = 0; i < arrivingPerWait && !incoming.empty(); ++i) {
      received.push_back(incoming.front());
      incoming.pop_front();
    }
  }

 private:
  void FailWhenDue() const {
    if (failAfterReads >= 0 && reads_ >= failAfterReads) {
      throw SerialPortError("Kommunikationsfehler!");
    }
  }
  int reads_ = 0;
};

class RecordingWindow : public ReceptionFrontEnd {
 public:
  RecordingWindow(CancelRequest& cancel, ScriptedPort& port) : cancel_(cancel), port_(port) {}

  int minimum = -1, maximum = -1, step = -1, position = -1;
  std::vector<std::string> labels;
  std::string labelWhenShown;
  bool visible = false;
  int shows = 0, hides = 0, processed = 0, waits = 0;
  int cancelAtCount = -1;  // the cancel once this many bytes are stored
  int cancelAtWait = -1;   // the cancel in this wait (1 = the first)

  void ResetProgress(int min, int max, int stepSize) override {
    minimum = min;
    maximum = max;
    step = stepSize;
    position = min;
  }
  void StepProgress() override { position += step; }
  void SetStatusText(const std::string& text) override { labels.push_back(text); }
  void Show() override {
    ++shows;
    visible = true;
    labelWhenShown = labels.empty() ? "" : labels.back();
  }
  void Hide() override {
    ++hides;
    visible = false;
  }
  void ProcessMessages() override {
    ++processed;
    const bool spinning = processed > 100000;  // a loop that polls instead of waiting
    if ((cancelAtCount >= 0 && Stored() == cancelAtCount) || spinning) {
      cancel_.Request();
    }
  }
  void WaitForByteOrMessage() override {
    ++waits;
    port_.Arrive();
    // A loop still waiting when the script is over would wait for ever: end it as a cancel.
    if (waits == cancelAtWait || (cancelAtWait < 0 && port_.Silent())) {
      cancel_.Request();
    }
  }

  // One step of the bar per stored byte; none before the bar is reset.
  int Stored() const { return position < 0 ? 0 : position - minimum; }

 private:
  CancelRequest& cancel_;
  ScriptedPort& port_;
};

const LocalDateTime kNow{2024, 9, 1, 2, 19, 30, 5, 250};

struct Reception {
  MemoryImage image{};
  CancelRequest cancel;
  ScriptedPort port;
  RecordingWindow window{cancel, port};
  ReceptionResult result;
  bool windowVisibleAtClock = true;

  void Run() {
    cancel = {};  // a new reception, a new cancel button
    result = ReceiveImage(image, port, window, cancel, [this] {
      windowVisibleAtClock = window.visible;
      return kNow;
    });
  }
};

// 2048 data bytes as they come over the wire, every value among them, 0x55 and 0x01 included.
Bytes WireData(std::uint8_t seed) {
  Bytes data(kImageSize - 3);
  for (std::size_t i = 0; i < data.size(); ++i) {
    data[i] = static_cast<std::uint8_t>(i * 7 + seed);
  }
  return data;
}

void Queue(std::deque<std::uint8_t>& queue, const Bytes& bytes) {
  queue.insert(queue.end(), bytes.begin(), bytes.end());
}

TEST(ReceiveImage, DropsNoiseBeforeTheFirst0x55AndStopsAfter2051Bytes) {
  Reception r;
  Queue(r.port.incoming, {0x13, 0x00, 0x55, 0x55, 0x55});
  Queue(r.port.incoming, WireData(1));
  Queue(r.port.incoming, {0x42, 0x43});
  r.Run();

  EXPECT_EQ(r.result.storedBytes, 2051u);
  EXPECT_EQ(r.result.end, ReceptionEnd::Received);
  EXPECT_EQ(r.image[0], 0xAA);
  EXPECT_EQ(r.image[1], 0xAA);
  EXPECT_EQ(r.image[2], 0xAA);
  const Bytes data = WireData(1);
  for (std::size_t i = 0; i < data.size(); ++i) {
    ASSERT_EQ(r.image[3 + i], BitReverseTable[data[i]]) << "offset " << 3 + i;
  }
  // The loop ended with the 2048th further byte: the two after it are still waiting.
  EXPECT_EQ(r.port.received.size() + r.port.incoming.size(), 2u);
  EXPECT_EQ(r.window.position, 2051);
}

TEST(ReceiveImage, StoresEveryByteAfterTheSyncByteBitReversed) {
  struct Case {
    const char* name;
    std::uint8_t received;
    std::uint8_t stored;
  };
  const Case cases[] = {
      {"sync value among the data", 0x55, 0xAA},
      {"lowest bit", 0x01, 0x80},
      {"high nibble", 0xF0, 0x0F},
      {"marker", 0xFF, 0xFF},
      {"zero", 0x00, 0x00},
      {"stored sync value", 0xAA, 0x55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reception r;
    Bytes wire(kImageSize, 0x00);
    wire[0] = 0x55;
    wire[1000] = c.received;
    wire[2050] = c.received;
    Queue(r.port.incoming, wire);
    r.Run();
    EXPECT_EQ(r.image[1000], c.stored);
    EXPECT_EQ(r.image[2050], c.stored);
  }
}

TEST(ReceiveImage, LabelAndProgressFollowTheCapture) {
  Reception r;
  Queue(r.port.incoming, {0x13});
  Bytes wire(kImageSize, 0x20);
  wire[0] = wire[5] = 0x55;
  Queue(r.port.incoming, wire);
  r.Run();

  EXPECT_EQ(r.window.labelWhenShown, "Datenübertragung am Aladin starten!");
  // The first 0x55 starts the capture; the one among the data sets the same text again.
  EXPECT_EQ(r.window.labels, (std::vector<std::string>{"Datenübertragung am Aladin starten!",
                                                       "    Empfange Daten vom Aladin !    ",
                                                       "    Empfange Daten vom Aladin !    "}));
  EXPECT_EQ(r.window.minimum, 0);
  EXPECT_EQ(r.window.maximum, 2048);
  EXPECT_EQ(r.window.step, 1);
  EXPECT_EQ(r.window.position, 2051);
  EXPECT_EQ(r.window.shows, 1);
  EXPECT_EQ(r.window.hides, 1);
  EXPECT_TRUE(r.windowVisibleAtClock) << "the transfer time is taken before the hide";
  EXPECT_EQ(r.result.transferTime.minute, kNow.minute);
  EXPECT_EQ(r.result.transferTime.second, kNow.second);
}

TEST(ReceiveImage, DiscardsWhatWasReceivedBeforeItStarted) {
  Reception r;
  Queue(r.port.received, {0x55, 0x01, 0x02});  // left from opening the port
  Bytes wire(kImageSize, 0x10);
  wire[0] = 0x55;
  Queue(r.port.incoming, wire);
  r.Run();
  EXPECT_EQ(r.port.flushes, 1);
  EXPECT_EQ(r.port.readsBeforeFirstFlush, 0);
  EXPECT_EQ(r.image[1], 0x08);
}

TEST(ReceiveImage, CancelAfter100BytesKeepsTheRestOfTheBuffer) {
  Reception r;
  r.image.fill(0x5A);
  r.window.cancelAtCount = 100;
  Bytes wire(kImageSize, 0x01);
  wire[0] = 0x55;
  Queue(r.port.incoming, wire);
  r.Run();

  EXPECT_EQ(r.result.end, ReceptionEnd::Cancelled);
  EXPECT_EQ(r.result.storedBytes, 100u);
  EXPECT_EQ(r.image[0], 0xAA);
  for (std::size_t offset = 1; offset < 100; ++offset) {
    ASSERT_EQ(r.image[offset], 0x80) << "offset " << offset;
  }
  for (std::size_t offset = 100; offset < kImageSize; ++offset) {
    ASSERT_EQ(r.image[offset], 0x5A) << "offset " << offset;
  }
  EXPECT_EQ(r.result.transferTime.year, kNow.year);
  EXPECT_EQ(r.window.hides, 1);
  EXPECT_FALSE(r.window.visible);
}

// The press comes in while the messages of the 2051st byte are processed: the image is whole,
// but the diver asked to stop, so nothing of it may be taken.
TEST(ReceiveImage, ACancelDuringTheLastByteStaysACancel) {
  Reception r;
  r.window.cancelAtCount = 2051;
  Bytes wire(kImageSize, 0x01);
  wire[0] = 0x55;
  Queue(r.port.incoming, wire);
  r.Run();

  EXPECT_EQ(r.result.storedBytes, 2051u);
  EXPECT_EQ(r.result.end, ReceptionEnd::Cancelled);
  EXPECT_EQ(r.window.hides, 1);
}

TEST(ReceiveImage, ACancelWhileTheWindowComesUpIsKept) {
  Reception r;
  r.image.fill(0x5A);
  r.window.cancelAtCount = 0;  // pressed during the first message processing
  Bytes wire(kImageSize, 0x01);
  wire[0] = 0x55;
  Queue(r.port.incoming, wire);
  r.Run();

  EXPECT_EQ(r.result.end, ReceptionEnd::Cancelled);
  EXPECT_EQ(r.result.storedBytes, 0u);
  EXPECT_EQ(r.image[0], 0x5A);  // nothing of the image was taken as cancelled
  EXPECT_EQ(r.window.hides, 1);
}

TEST(ReceiveImage, CancelBeforeAny0x55StoresNothing) {
  Reception r;
  r.image.fill(0x5A);
  r.window.cancelAtWait = 3;
  Queue(r.port.incoming, Bytes(40, 0x13));
  r.Run();

  EXPECT_EQ(r.result.end, ReceptionEnd::Cancelled);
  EXPECT_EQ(r.result.storedBytes, 0u);
  for (std::size_t offset = 0; offset < kImageSize; ++offset) {
    ASSERT_EQ(r.image[offset], 0x5A) << "offset " << offset;
  }
  EXPECT_EQ(r.window.labels, std::vector<std::string>{"Datenübertragung am Aladin starten!"});
  EXPECT_EQ(r.window.position, 0);
  EXPECT_EQ(r.result.transferTime.day, kNow.day);
  EXPECT_EQ(r.window.hides, 1);
}

TEST(ReceiveImage, SleepsInsteadOfPollingWhileTheLineIsSilent) {
  Reception r;
  r.window.cancelAtWait = 5;
  r.Run();
  EXPECT_EQ(r.window.waits, 5);
  // Once before the discard and once after the show; never in an idle pass.
  EXPECT_EQ(r.window.processed, 2);
}

TEST(ReceiveImage, BytesAfterThe2051stAreDiscardedByTheNextReception) {
  Reception r;
  Bytes first(kImageSize, 0x11);
  first[0] = 0x55;
  Queue(r.port.incoming, first);
  Queue(r.port.incoming, {0x55, 0x55, 0x13, 0x55});
  r.Run();
  while (!r.port.incoming.empty()) {
    r.port.Arrive();  // the trailing bytes come in while the user looks at the result
  }
  ASSERT_EQ(r.port.received.size(), 4u);

  Bytes second = WireData(9);
  second.insert(second.begin(), {0x55, 0x55, 0x55});
  Queue(r.port.incoming, second);
  r.Run();
  EXPECT_EQ(r.result.end, ReceptionEnd::Received);
  for (std::size_t offset = 0; offset < kImageSize; ++offset) {
    ASSERT_EQ(r.image[offset], BitReverseTable[second[offset]]) << "offset " << offset;
  }
}

TEST(ReceiveImage, APortErrorEndsItAtOnceAsFailedWithTheWindowShown) {
  struct Case {
    const char* name;
    int failAfterReads;
    std::size_t stored;
  };
  const Case cases[] = {{"before any byte", 0, 0}, {"in the middle", 700, 700}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reception r;
    r.port.failAfterReads = c.failAfterReads;
    Bytes wire(kImageSize, 0x10);
    wire[0] = 0x55;
    Queue(r.port.incoming, wire);
    r.Run();
    EXPECT_EQ(r.result.end, ReceptionEnd::Failed);
    EXPECT_EQ(r.result.failure, "Kommunikationsfehler!");
    EXPECT_EQ(r.result.storedBytes, c.stored);
    EXPECT_EQ(r.window.hides, 0);
    EXPECT_TRUE(r.window.visible);
    EXPECT_EQ(r.result.transferTime.year, 0) << "no transfer time after an error";
  }
}

class ThrowingWindow : public RecordingWindow {
 public:
  using RecordingWindow::RecordingWindow;
  void ProcessMessages() override {
    RecordingWindow::ProcessMessages();
    if (processed == 3) {
      throw YaroError("Fehler in einem Handler");
    }
  }
};

TEST(ReceiveImage, AnErrorOfAMessageHandlerLeavesAtOnce) {
  MemoryImage image{};
  image.fill(0x5A);
  CancelRequest cancel;
  ScriptedPort port;
  ThrowingWindow window(cancel, port);
  Bytes wire(kImageSize, 0x10);
  wire[0] = 0x55;
  Queue(port.incoming, wire);
  bool clockRead = false;
  EXPECT_THROW(ReceiveImage(image, port, window, cancel,
                            [&] {
                              clockRead = true;
                              return kNow;
                            }),
               YaroError);
  EXPECT_EQ(image[0], 0xAA) << "the sync byte is stored";
  EXPECT_EQ(image[1], 0x5A) << "and nothing after it";
  EXPECT_EQ(window.Stored(), 1);
  EXPECT_FALSE(clockRead);
  EXPECT_EQ(window.hides, 0);
}

TEST(ReceiveImage, ACancelRequestedBeforeItStartsEndsItWithoutReadingAByte) {
  Reception r;
  r.image.fill(0x5A);
  Bytes wire(kImageSize, 0x10);
  wire[0] = 0x55;
  Queue(r.port.incoming, wire);
  CancelRequest cancel;
  cancel.Request();
  const ReceptionResult result =
      ReceiveImage(r.image, r.port, r.window, cancel, [] { return kNow; });
  EXPECT_EQ(result.end, ReceptionEnd::Cancelled);
  EXPECT_EQ(result.storedBytes, 0u);
  EXPECT_EQ(r.image[0], 0x5A);
  EXPECT_EQ(r.port.incoming.size(), kImageSize) << "no wait for the device";
  EXPECT_EQ(r.window.hides, 1);
}

}  // namespace
}  // namespace yaro
