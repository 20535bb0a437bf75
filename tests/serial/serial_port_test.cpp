// The serial layer and the reception on real pseudo-terminals, with yaro-sim as the dive computer.
#include "serial/serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "cli/ctrl_c_button.h"
#include "cli/terminal_front_end.h"
#include "files/local_clock.h"
#include "sample_image.h"
#include "serial/line_watch.h"
#include "serial/open_port.h"
#include "serial/port_reception.h"
#include "serial/serial_port_error.h"
#include "support/fault_injection.h"
#include "support/serial_sim.h"
#include "support/temp_folder.h"
#include "texts/errors.h"

namespace yaro {
namespace {

using testing::SerialSim;

// The Qt event loop that the serial port and the front end need.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "yaro-test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
}

std::vector<std::uint8_t> Sample() {
  const auto sample = sample::BundledSampleImage();
  return {sample.begin(), sample.end()};
}

std::vector<std::uint8_t> Stored(const MemoryImage& image) {
  return {image.begin(), image.end()};
}

struct Download {
  Download() { EnsureApplication(); }

  // As yaro-cli receives, on a terminal that is not a terminal (no bar, the label lines only):
  // the event loop runs until the reception has ended, Ctrl+C its cancel button.
  void Receive() {
    TerminalFrontEnd frontEnd(screen, false);
    PortReception reception(port, image, frontEnd, LocalNow);
    const CtrlCButton ctrlC([&reception] { reception.Cancel(); });
    QEventLoop loop;
    QObject::connect(&reception, &PortReception::ended, &loop, &QEventLoop::quit);
    reception.Start();
    if (!reception.Ended()) {
      loop.exec();
    }
    result = reception.Result();
  }

  // The diver starts the transfer once the progress window asks for it, after the discard of
  // what came before.
  void ReceiveFrom(SerialSim& sim) {
    When([this] { return !screen.str().empty(); }, [&sim] { sim.Trigger(); });
    Receive();
  }

  // Runs the action from the event loop once the condition holds, as a handler would.
  void When(std::function<bool()> condition, std::function<void()> action) {
    auto* timer = new QTimer(&handlers);
    QObject::connect(timer, &QTimer::timeout, [timer, condition, action] {
      if (condition()) {
        timer->stop();
        action();
      }
    });
    timer->start(1);
  }

  MemoryImage image{};
  ReceptionResult result;
  SerialPort port;
  std::ostringstream screen;
  QObject handlers;  // gone first, with the timers of When
};

TEST(SerialReception, TakesTheSampleFromTheSimulatorAfterItsNoise) {
  SerialSim sim({"--fast", "--noise", "40"});
  Download d;
  OpenPort(d.port, sim.device());
  d.ReceiveFrom(sim);
  EXPECT_EQ(d.result.end, ReceptionEnd::Received);
  EXPECT_EQ(d.result.storedBytes, 2051u);
  EXPECT_EQ(Stored(d.image), Sample());
  EXPECT_NE(d.result.transferTime.year, 0);
  EXPECT_EQ(d.screen.str(),
            "Datenübertragung am Aladin starten!\n"
            "    Empfange Daten vom Aladin !    \n");
  EXPECT_TRUE(d.port.IsOpen()) << "the port stays open after a reception";
}

TEST(SerialReception, KeepsUpWithTheLineRate) {
  SerialSim sim({});
  Download d;
  OpenPort(d.port, sim.device());
  d.ReceiveFrom(sim);
  EXPECT_EQ(Stored(d.image), Sample());
}

TEST(SerialReception, AnImageGivenToTheSimulatorArrivesAsItIsStored) {
  testing::TempFolder folder;
  std::vector<std::uint8_t> image(kImageSize);
  for (std::size_t i = 0; i < image.size(); ++i) {
    image[i] = static_cast<std::uint8_t>(i * 13 + 5);
  }
  image[0] = kSyncStored;  // the first byte on the wire is the sync byte
  testing::WriteBytes(folder.File("image.bin"), image);
  SerialSim sim({folder.File("image.bin"), "--fast"});
  Download d;
  OpenPort(d.port, sim.device());
  d.ReceiveFrom(sim);
  EXPECT_EQ(Stored(d.image), image);
}

TEST(SerialReception, AHangUpInTheMiddleIsAPortError) {
  SerialSim sim({"--fast", "--hangup-after", "1000"});
  Download d;
  OpenPort(d.port, sim.device());
  d.ReceiveFrom(sim);
  ASSERT_EQ(d.result.end, ReceptionEnd::Failed) << "no error after the hang-up";
  EXPECT_NE(GermanText(d.result.failure).find(sim.device()), std::string::npos)
      << GermanText(d.result.failure);
  EXPECT_LE(d.result.storedBytes, 1000u);
  EXPECT_FALSE(d.port.IsOpen())
      << "a broken line is closed, so that the next opening starts afresh";
  EXPECT_THROW(d.port.BytesAvailable(), SerialPortError);
}

TEST(SerialReception, AClosedPortEndsTheReceptionWithAPortError) {
  SerialSim sim({});
  Download d;
  OpenPort(d.port, sim.device());
  d.When([] { return true; }, [&] { d.port.Close(); });
  d.Receive();
  EXPECT_EQ(d.result.end, ReceptionEnd::Failed);
}

TEST(SerialReception, BytesAfterTheImageAreDiscardedByTheNextReception) {
  SerialSim sim({"--fast", "--trailing", "6", "--repeat"});
  Download d;
  OpenPort(d.port, sim.device());
  d.ReceiveFrom(sim);
  ASSERT_EQ(Stored(d.image), Sample());
  // The six bytes 0x55 are waiting; a reception that started on them would shift the image.
  for (int pass = 0; pass < 100000 && !d.port.BytesAvailable(); ++pass) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  ASSERT_TRUE(d.port.BytesAvailable());
  d.image.fill(0);
  d.ReceiveFrom(sim);
  EXPECT_EQ(Stored(d.image), Sample());
}

TEST(SerialReception, CtrlCCancelsWhileTheDeviceIsSilent) {
  SerialSim sim({});
  Download d;
  d.image.fill(0x5A);
  OpenPort(d.port, sim.device());
  d.When([] { return true; }, [] { std::raise(SIGINT); });
  d.Receive();
  EXPECT_EQ(d.result.end, ReceptionEnd::Cancelled);
  EXPECT_EQ(d.result.storedBytes, 0u);
  EXPECT_EQ(Stored(d.image), std::vector<std::uint8_t>(kImageSize, 0x5A));
  EXPECT_EQ(d.screen.str(), "Datenübertragung am Aladin starten!\n");

  struct sigaction now {};
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL) << "Ctrl+C ends the program again after the reception";
}

TEST(SerialReception, CtrlCAfter100BytesKeepsTheRestOfTheBuffer) {
  SerialSim sim({"--fast", "--stop-after", "100"});
  Download d;
  d.image.fill(0x5A);
  OpenPort(d.port, sim.device());
  const std::vector<std::uint8_t> sample = Sample();
  ASSERT_NE(sample[99], 0x5A) << "the 100th byte must tell that it has been stored";
  d.When([&] { return std::equal(sample.begin(), sample.begin() + 100, d.image.begin()); },
         [] { std::raise(SIGINT); });
  d.ReceiveFrom(sim);
  EXPECT_EQ(d.result.end, ReceptionEnd::Cancelled);
  EXPECT_EQ(d.result.storedBytes, 100u);
  std::vector<std::uint8_t> expected(kImageSize, 0x5A);
  std::copy(sample.begin(), sample.begin() + 100, expected.begin());
  EXPECT_EQ(Stored(d.image), expected);
}

TEST(OpenPort, APortThatCannotBeOpenedIsAPortError) {
  EnsureApplication();
  testing::TempFolder folder;
  testing::WriteText(folder.File("plain-file"), "not a terminal");
  struct Case {
    const char* name;
    std::string device;
  };
  const Case cases[] = {
      {"missing device", folder.File("ttyNONE")},
      {"not a terminal", folder.File("plain-file")},
      {"a folder", folder.path().string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SerialPort port;
    EXPECT_THROW(OpenPort(port, c.device), SerialPortError);
    EXPECT_FALSE(port.IsOpen());
  }
}

TEST(OpenPort, APortHeldByAnotherProgramIsAPortError) {
  SerialSim sim({});
  EnsureApplication();
  SerialPort holder;
  OpenPort(holder, sim.device());
  SerialPort second;
  EXPECT_THROW(OpenPort(second, sim.device()), SerialPortError);
  EXPECT_FALSE(second.IsOpen());
  EXPECT_TRUE(holder.IsOpen());
}

// The open port tells the UUCP programs that it is taken: its lock file holds the pid in ten
// places, readable by every user, and goes with the closing, as does the file it was written in
// first.
TEST(OpenPort, HoldsAUucpLockFileWhileOpen) {
  EnsureApplication();
  testing::TestTerminal terminal;
  const std::string lockFile = terminal.lockFolder().LockFile(terminal.device());
  SerialPort port;
  OpenPort(port, terminal.device());
  char expected[16];
  std::snprintf(expected, sizeof expected, "%10d\n", static_cast<int>(::getpid()));
  EXPECT_EQ(testing::ReadText(lockFile), expected);
  struct stat info {};
  ASSERT_EQ(::stat(lockFile.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(std::filesystem::directory_iterator(terminal.lockFolder().path())->path(), lockFile)
      << "the lock file alone";
  port.Close();
  EXPECT_TRUE(std::filesystem::is_empty(terminal.lockFolder().path()));
}

TEST(OpenPort, OpensAPseudoTerminalWithoutModemLines) {
  SerialSim sim({});
  EnsureApplication();
  // Opened first: once the port holds the terminal exclusively, only root could open it.
  const int line = ::open(sim.device().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(line, 0) << std::strerror(errno);
  SerialPort port;
  OpenPort(port, sim.device());
  EXPECT_TRUE(port.IsOpen());
  EXPECT_EQ(port.PortName(), sim.device());
  int modemLines = 0;
  EXPECT_EQ(::ioctl(line, TIOCMGET, &modemLines), -1) << "a terminal with modem lines after all";
  EXPECT_EQ(errno, ENOTTY);
  ::close(line);
  // Again with the same values: nothing changes, the port stays open.
  OpenPort(port, sim.device());
  EXPECT_TRUE(port.IsOpen());
}

// The line as the port leaves it, read back from the terminal: before the opening it is at 9600
// baud, 7 data bits, odd parity, two stop bits and both kinds of flow control, DTR off, RTS on,
// so that each setting has to come from the port.
TEST(OpenPort, Sets19200Baud8N1NoFlowControlDTROnAndRTSOff) {
  EnsureApplication();
  testing::TestTerminal terminal;
  const testing::LineWatch watch(terminal.device(), TIOCM_RTS);
  termios before{};
  ASSERT_EQ(::tcgetattr(terminal.port(), &before), 0);
  ::cfsetispeed(&before, B9600);
  ::cfsetospeed(&before, B9600);
  before.c_cflag = (before.c_cflag & ~CSIZE) | CS7 | PARENB | PARODD | CSTOPB | CRTSCTS;
  before.c_iflag |= IXON | IXOFF | IXANY;
  ASSERT_EQ(::tcsetattr(terminal.port(), TCSANOW, &before), 0);
  ASSERT_EQ(::tcgetattr(terminal.port(), &before), 0);
  ASSERT_EQ(before.c_cflag & (CSIZE | PARENB | CSTOPB), tcflag_t{CS7 | PARENB | CSTOPB})
      << "the terminal shows the line as it was set";

  SerialPort port;
  OpenPort(port, terminal.device());

  termios line{};
  ASSERT_EQ(::tcgetattr(terminal.port(), &line), 0);
  EXPECT_EQ(::cfgetispeed(&line), speed_t{B19200});
  EXPECT_EQ(::cfgetospeed(&line), speed_t{B19200});
  EXPECT_EQ(line.c_cflag & CSIZE, tcflag_t{CS8});
  EXPECT_EQ(line.c_cflag & PARENB, 0u) << "no parity";
  EXPECT_EQ(line.c_cflag & CSTOPB, 0u) << "one stop bit";
  EXPECT_EQ(line.c_cflag & CRTSCTS, 0u) << "no hardware flow control";
  EXPECT_EQ(line.c_iflag & (IXON | IXOFF | IXANY), 0u) << "no software flow control";

  int modemLines = 0;
  ASSERT_EQ(::ioctl(terminal.port(), TIOCMGET, &modemLines), 0) << std::strerror(errno);
  EXPECT_NE(modemLines & TIOCM_DTR, 0) << "DTR on: the cable draws its power from it";
  EXPECT_EQ(modemLines & TIOCM_RTS, 0);
  port.SetDataTerminalReady(false);
  ASSERT_EQ(::ioctl(terminal.port(), TIOCMGET, &modemLines), 0) << std::strerror(errno);
  EXPECT_EQ(modemLines & TIOCM_DTR, 0) << "DTR dropped on the open port";
}

TEST(OpenPort, AnotherDeviceOnAnOpenPortIsOpenedAtOnce) {
  testing::TempFolder folder;
  std::vector<std::uint8_t> other(kImageSize, 0x11);
  other[0] = kSyncStored;
  testing::WriteBytes(folder.File("other.bin"), other);
  SerialSim first({folder.File("other.bin"), "--fast"});
  SerialSim second({"--fast"});
  Download d;
  OpenPort(d.port, first.device());
  OpenPort(d.port, second.device());
  EXPECT_TRUE(d.port.IsOpen());
  d.When([&] { return !d.screen.str().empty(); }, [&first] { first.Trigger(); });
  d.ReceiveFrom(second);
  EXPECT_EQ(Stored(d.image), Sample());
}

TEST(SerialPort, TheReceiveOperationsOfAClosedPortArePortErrors) {
  EnsureApplication();
  SerialPort port;
  EXPECT_THROW(port.ClearInput(), SerialPortError);
  EXPECT_THROW(port.BytesAvailable(), SerialPortError);
  EXPECT_THROW(port.Read(1), SerialPortError);
}

}  // namespace
}  // namespace yaro
