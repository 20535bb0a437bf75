// yaro-sim run as the built program: the numbers it takes, and a line far longer than its memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "image/image_layout.h"
#include "support/child_process.h"

namespace yaro {
namespace {

using testing::ChildProcess;
using testing::Clock;
using testing::ProcessResult;

// The name ends up in the test's name, so it holds only letters and digits; message is the text
// between "yaro-sim: " and the usage.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};

class YaroSimUsageTest : public ::testing::TestWithParam<UsageCase> {};

// Refused with the usage before the terminal is opened, so no device path is printed. The
// deadline only ends a simulator that went on instead; the test fails then.
TEST_P(YaroSimUsageTest, IsRefusedBeforeTheTerminalIsOpened) {
  const ProcessResult result =
      ChildProcess(YARO_SIM_PATH, GetParam().args).Finish(Clock::now() + std::chrono::seconds(10));
  EXPECT_EQ(result.exitCode, 2);
  // rfind with position 0 can match only at the start: the message, an empty line and the first
  // word of the usage are checked, the rest of the usage is not.
  EXPECT_EQ(result.err.rfind("yaro-sim: " + GetParam().message + "\n\nAufruf:", 0), 0u)
      << result.err;
  EXPECT_EQ(result.out, "");
}

// The upper limit is the largest 64-bit signed number. The text is quoted as typed, so even a
// leading blank has to show up in the message.
std::string NotACount(const std::string& option, const std::string& text) {
  return option + " erwartet eine Zahl von 0 bis 9223372036854775807, nicht \"" + text + "\"";
}

// 2147483 seconds are 2147483000 milliseconds, which a 32-bit int still holds; 2147484 seconds are
// past its 2147483647.
std::string NotADelay(const std::string& text) {
  return "--delay erwartet Sekunden von 0 bis 2147483, nicht \"" + text + "\"";
}

const std::string kTooManyBytes =
    "--noise und --trailing zusammen sind mehr Bytes, als yaro-sim senden kann";

// "+5" and " 5" are here because the usual C number parsing accepts both. nan compares false with
// either limit, so a check for too small or too large alone would let it through. In
// NoiseAndTrailingTogether the two numbers add up to 9223372036854775000, still 807 below the
// largest long; an image of 2051 bytes on top goes past it, so comparing the sum of the two
// options alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, YaroSimUsageTest,
    ::testing::Values(
        UsageCase{"TrailingBeyondALong",
                  {"--trailing", "99999999999999999999"},
                  NotACount("--trailing", "99999999999999999999")},
        UsageCase{"NoiseBeyondALong",
                  {"--noise", "99999999999999999999"},
                  NotACount("--noise", "99999999999999999999")},
        UsageCase{"StopAfterBeyondALong",
                  {"--stop-after", "99999999999999999999"},
                  NotACount("--stop-after", "99999999999999999999")},
        UsageCase{"HangUpAfterBeyondALong",
                  {"--hangup-after", "99999999999999999999"},
                  NotACount("--hangup-after", "99999999999999999999")},
        UsageCase{"NoiseOfTheLargestLong", {"--noise", "9223372036854775807"}, kTooManyBytes},
        UsageCase{"NoiseAndTrailingTogether",
                  {"--noise", "9223372036854770000", "--trailing", "5000"},
                  kTooManyBytes},
        UsageCase{"NoiseWithAPlus", {"--noise", "+5"}, NotACount("--noise", "+5")},
        UsageCase{"NoiseWithABlank", {"--noise", " 5"}, NotACount("--noise", " 5")},
        UsageCase{"NegativeTrailing", {"--trailing", "-1"}, NotACount("--trailing", "-1")},
        UsageCase{"DelayBeyondTheWait", {"--delay", "2147484"}, NotADelay("2147484")},
        UsageCase{"DelayBeyondADouble", {"--delay", "1e400"}, NotADelay("1e400")},
        UsageCase{"DelayNotANumber", {"--delay", "nan"}, NotADelay("nan")},
        UsageCase{"DelayInfinite", {"--delay", "inf"}, NotADelay("inf")},
        UsageCase{"NegativeDelay", {"--delay", "-1"}, NotADelay("-1")}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads up to count bytes from the terminal, for at most a minute.
std::vector<std::uint8_t> ReadFrom(int terminal, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::size_t got = 0;
  const Clock::time_point deadline = Clock::now() + std::chrono::minutes(1);
  while (got < count && Clock::now() < deadline) {
    pollfd ready{terminal, POLLIN, 0};
    // Waiting in slices of a second lets the loop look at the deadline even on a silent line; a
    // timeout or an interrupted poll just goes round again.
    if (::poll(&ready, 1, 1000) <= 0) {
      continue;
    }
    const ssize_t n = ::read(terminal, bytes.data() + got, count - got);
    if (n <= 0) {
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  // After an end of file, an error or the deadline the result is shorter than count, and the
  // caller has to check its size.
  bytes.resize(got);
  return bytes;
}

// 400 MB of noise: the simulator sends it as it makes it, in a memory of a few megabytes.
TEST(YaroSim, AHugeNoiseIsSentWithoutBeingHeldInMemory) {
  constexpr long kNoise = 400'000'000;
  ChildProcess sim(YARO_SIM_PATH, {"--fast", "--noise", std::to_string(kNoise), "--delay", "0"},
                   testing::WithStreams(testing::Stream::DevNull(), testing::Stream::Pipe(),
                                        testing::Stream::DevNull()));
  const auto device = sim.OutLine(Clock::now() + std::chrono::minutes(1));
  ASSERT_TRUE(device.has_value());
  // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test.
  const int terminal = ::open(device->c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(terminal, 0) << *device;
  // About a hundredth of the noise, so the signal below comes while most of it is still unsent.
  const std::vector<std::uint8_t> received = ReadFrom(terminal, 4 << 20);
  ::close(terminal);
  sim.Signal(SIGTERM);
  const ProcessResult result = sim.Finish();

  EXPECT_EQ(received.size(), std::size_t{4} << 20);
  // The first 0x55 starts the capture in the receiver, so one among the noise would shift the
  // image.
  EXPECT_EQ(std::count(received.begin(), received.end(), kSyncOnWire), 0) << "noise, never 0x55";
  // 64 MB is about a sixth of the noise, so building it whole before sending would go over.
  EXPECT_LT(result.usage.ru_maxrss, 64 * 1024) << "kilobytes at the most";
}

}  // namespace
}  // namespace yaro
