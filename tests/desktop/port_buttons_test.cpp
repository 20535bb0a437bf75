// The port buttons follow the ports as they come and go while the main window is open, each
// telling which device it is.
#include <sys/ioctl.h>

#include <QStatusBar>
#include <QTest>

#include "program_fixture.h"

namespace yaro {
namespace {

using testing::ProgramTest;
using testing::WriteText;

// Plugging in an adapter is to show within about a second.
constexpr int kWithinASecond = 1000;

// The ports are links that a test lays out with SetPresentPorts() and repoints with Link(), also
// while the program runs. The third line of the settings is the number of the chosen port.
class PortButtonsTest : public ProgramTest {
 protected:
  // Each test calls Start() later in its own body, so the folders are set by the time the program
  // begins to watch.
  void SetUp() override { watchedPortFolders_ = {QString::fromStdString(programFolder_.string())}; }

  QString Absent() const { return QString::fromStdString(folder_.File("absent")); }
  QString StatusLine() { return Main().statusBar()->currentMessage(); }
  // Runs the event loop while it waits, so that the program can notice the change and update the
  // button; a plain sleep would hold that back. It returns at once if the button is already in the
  // wanted state, so a test needs the opposite state beforehand for the result to mean anything.
  bool EnabledWithinASecond(int number, bool enabled) {
    return QTest::qWaitFor([&] { return PortButton(number).isEnabled() == enabled; },
                           kWithinASecond);
  }
};

TEST_F(PortButtonsTest, EachButtonsTooltipNamesItsDevice) {
  SetPresentPorts({2, 4});
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  Start();
  EXPECT_EQ(PortButton(1).toolTip(), "Kein Gerät angeschlossen – " + Absent());
  EXPECT_EQ(PortButton(2).toolTip(), PresentDeviceText());
  EXPECT_EQ(PortButton(3).toolTip(), "Kein Gerät angeschlossen – " + Absent());
  EXPECT_EQ(PortButton(4).toolTip(), PresentDeviceText());
}

TEST_F(PortButtonsTest, ChoosingAPortTellsItsDeviceInTheStatusLine) {
  SetPresentPorts({2, 3});
  WriteSettings("a.log\r\nprog\r\n2\r\n");
  Start();
  EXPECT_EQ(StatusLine(), "COM2: " + PresentDeviceText()) << "the loaded port";
  // COM2 and COM3 share one device at the start. A second terminal behind COM3 makes the two
  // status texts differ, and the test does not wait between the new link and the click.
  const testing::TestTerminal other;
  Link(3, other.device());
  PortButton(3).click();
  EXPECT_EQ(StatusLine(), "COM3: " + QString::fromStdString(other.device()));
}

// Only a serial line enables a button; a link to something else says what it is, and a line
// that another program holds counts as there.
TEST_F(PortButtonsTest, ALinkToSomethingElseThanASerialLineLeavesItsButtonDisabled) {
  SetPresentPorts({});
  const testing::TestTerminal held;
  // TIOCEXCL lets further opens of the terminal fail with EBUSY for an ordinary process, as when
  // another program holds the line. A check that took a failed open for a missing port would leave
  // COM4 disabled.
  ASSERT_EQ(::ioctl(held.port(), TIOCEXCL), 0);
  Link(2, "/dev/null");
  Link(3, folder_.path().string());
  Link(4, held.device());
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  Start();
  // COM1 is among them although its port is not there: its button does not depend on the port.
  EXPECT_EQ(EnabledPorts(), (std::vector<int>{1, 4}));
  EXPECT_EQ(PortButton(2).toolTip(), "Keine serielle Schnittstelle – /dev/null");
  EXPECT_EQ(PortButton(3).toolTip(),
            "Keine serielle Schnittstelle – " + QString::fromStdString(folder_.path().string()));
  EXPECT_EQ(PortButton(4).toolTip(), QString::fromStdString(held.device()));
}

TEST_F(PortButtonsTest, APortThatAppearsEnablesItsButtonWithoutARestart) {
  SetPresentPorts({});
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  Start();
  ASSERT_FALSE(PortButton(3).isEnabled());
  Link(3, PresentDevice());
  EXPECT_TRUE(EnabledWithinASecond(3, true));
  EXPECT_EQ(PortButton(3).toolTip(), PresentDeviceText());
  EXPECT_EQ(EnabledPorts(), (std::vector<int>{1, 3}));
}

TEST_F(PortButtonsTest, AChosenPortThatGoesStaysChosenButDisabledUntilItComesBack) {
  SetPresentPorts({3});
  WriteSettings("a.log\r\nprog\r\n3\r\n");
  Start();
  ASSERT_EQ(CheckedPort(), 3);
  // The link stays but leads to a path that does not exist, which counts as a port that has gone.
  Link(3, folder_.File("absent"));
  EXPECT_TRUE(EnabledWithinASecond(3, false));
  EXPECT_EQ(CheckedPort(), 3);
  EXPECT_EQ(State().comPortNumber, 3);
  EXPECT_EQ(PortButton(3).toolTip(), "Kein Gerät angeschlossen – " + Absent());
  EXPECT_EQ(StatusLine(), "COM3: Kein Gerät angeschlossen – " + Absent());

  Link(3, PresentDevice());
  EXPECT_TRUE(EnabledWithinASecond(3, true));
  EXPECT_EQ(CheckedPort(), 3);
  EXPECT_EQ(StatusLine(), "COM3: " + PresentDeviceText());
}

// The program watches the COM links' folders itself, whatever the system's folders are.
TEST_F(PortButtonsTest, ALinkPointedAtAnotherDeviceIsToldWithoutARestart) {
  std::filesystem::create_directory(folder_.File("system"));
  // Replaces the folder from SetUp() with an empty one, so a change of the links can be noticed
  // only through the program's own watch on their folder.
  watchedPortFolders_ = {QString::fromStdString(folder_.File("system"))};
  SetPresentPorts({2});
  WriteSettings("a.log\r\nprog\r\n2\r\n");
  Start();
  ASSERT_EQ(StatusLine(), "COM2: " + PresentDeviceText());
  const testing::TestTerminal other;
  const QString otherDevice = QString::fromStdString(other.device());
  Link(2, other.device());
  // The button is enabled before and after the change, so the wait is for the tooltip.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return PortButton(2).toolTip() == otherDevice; }, kWithinASecond))
      << PortButton(2).toolTip().toStdString();
  EXPECT_EQ(StatusLine(), "COM2: " + otherDevice);
}

TEST_F(PortButtonsTest, COM1sButtonStaysEnabledWhenItsPortGoes) {
  SetPresentPorts({1, 2});
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  Start();
  Link(1, folder_.File("absent"));
  Link(2, folder_.File("absent"));
  // COM1's button is enabled all along, so waiting for it would prove nothing. COM2's link changes
  // last, and its button going disabled shows that the program has looked at the ports again.
  EXPECT_TRUE(EnabledWithinASecond(2, false));
  EXPECT_TRUE(PortButton(1).isEnabled());
  EXPECT_EQ(PortButton(1).toolTip(), "Kein Gerät angeschlossen – " + Absent());
}

}  // namespace
}  // namespace yaro
