// The watch for ports that come and go, on folders of the test's own in place of /dev and
// /dev/serial/by-id.
#include "serial/serial_port_watcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "support/temp_folder.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;

// The signal comes within this time after a change; the diver should see a button change
// within about a second.
constexpr int kPromptlyMilliseconds = 1000;
// Long enough for a second signal, if one were to come.
constexpr int kQuietMilliseconds = 1000;

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "yaro-test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
}

class SerialPortWatcherTest : public ::testing::Test {
 protected:
  SerialPortWatcherTest() {
    EnsureApplication();
    fs::create_directories(Dev());
  }

  fs::path Dev() const { return root_.path() / "dev"; }
  fs::path ById() const { return Dev() / "serial" / "by-id"; }

  std::unique_ptr<SerialPortWatcher> Watch() {
    return std::make_unique<SerialPortWatcher>(QStringList{
        QString::fromStdString(Dev().string()), QString::fromStdString(ById().string())});
  }

  // Waits for the signal, then for a quiet time: true when exactly one came.
  static bool OneSignal(QSignalSpy& spy) {
    if (!spy.wait(kPromptlyMilliseconds)) {
      return false;
    }
    QTest::qWait(kQuietMilliseconds);
    const bool one = spy.count() == 1;
    spy.clear();
    return one;
  }

  testing::TempFolder root_;
};

TEST_F(SerialPortWatcherTest, ANodeMadeOrRemovedIsOneSignal) {
  const auto watcher = Watch();
  QSignalSpy spy(watcher.get(), &SerialPortWatcher::portsMayHaveChanged);
  testing::WriteText((Dev() / "ttyUSB0").string(), "");
  EXPECT_TRUE(OneSignal(spy)) << "plugged in";
  fs::remove(Dev() / "ttyUSB0");
  EXPECT_TRUE(OneSignal(spy)) << "pulled out";
}

// An adapter makes its node, then udev's folders and links, some tens of milliseconds apart; the
// event loop runs in between, as it does in the program.
TEST_F(SerialPortWatcherTest, AnAdapterPluggedInIsOneSignal) {
  const auto watcher = Watch();
  QSignalSpy spy(watcher.get(), &SerialPortWatcher::portsMayHaveChanged);
  testing::WriteText((Dev() / "ttyUSB0").string(), "");
  QTest::qWait(40);
  fs::create_directories(ById());
  QTest::qWait(40);
  fs::create_symlink("../../ttyUSB0", ById() / "usb-FTDI-if00-port0");
  EXPECT_TRUE(OneSignal(spy));
}

TEST_F(SerialPortWatcherTest, NothingChangedIsNoSignal) {
  testing::WriteText((Dev() / "ttyS0").string(), "");
  const auto watcher = Watch();
  QSignalSpy spy(watcher.get(), &SerialPortWatcher::portsMayHaveChanged);
  QTest::qWait(kQuietMilliseconds);
  EXPECT_EQ(spy.count(), 0);
}

// The first adapter makes /dev/serial/by-id; its link there, or another adapter's, comes later
// and by itself.
TEST_F(SerialPortWatcherTest, TheByIdFolderIsWatchedOnceItAppears) {
  const auto watcher = Watch();
  QSignalSpy spy(watcher.get(), &SerialPortWatcher::portsMayHaveChanged);
  fs::create_directories(ById());
  EXPECT_TRUE(OneSignal(spy));
  fs::create_symlink("../../ttyUSB0", ById() / "usb-FTDI-if00-port0");
  EXPECT_TRUE(OneSignal(spy)) << "a link in the new folder";
}

// udev may make /dev/serial a moment before the folder by-id inside it.
TEST_F(SerialPortWatcherTest, TheByIdFolderIsWatchedWhenItAppearsAfterItsParent) {
  const auto watcher = Watch();
  QSignalSpy spy(watcher.get(), &SerialPortWatcher::portsMayHaveChanged);
  fs::create_directories(Dev() / "serial");
  EXPECT_TRUE(OneSignal(spy)) << "/dev/serial";
  fs::create_directories(ById());
  EXPECT_TRUE(OneSignal(spy)) << "by-id inside it";
  fs::create_symlink("../../ttyUSB0", ById() / "usb-FTDI-if00-port0");
  EXPECT_TRUE(OneSignal(spy)) << "a link in by-id";
}

// udev removes the folder with the last adapter and makes it again with the next.
TEST_F(SerialPortWatcherTest, TheByIdFolderIsWatchedAgainWhenItComesBack) {
  fs::create_directories(ById());
  const auto watcher = Watch();
  QSignalSpy spy(watcher.get(), &SerialPortWatcher::portsMayHaveChanged);
  fs::create_symlink("../../ttyUSB0", ById() / "usb-A-if00-port0");
  EXPECT_TRUE(OneSignal(spy)) << "a link in the folder there from the start";
  fs::remove_all(Dev() / "serial");
  EXPECT_TRUE(OneSignal(spy)) << "the folder gone";
  fs::create_directories(ById());
  EXPECT_TRUE(OneSignal(spy)) << "the folder back";
  fs::create_symlink("../../ttyUSB1", ById() / "usb-B-if00-port0");
  EXPECT_TRUE(OneSignal(spy)) << "a link in the folder made again";
}

}  // namespace
}  // namespace yaro
