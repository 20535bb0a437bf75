// COM ports: a link COMn decides for its number (beside the program first, then in the
// configuration folder); the other numbers take the system's ports in a stable order, adapters
// first.
#include "serial/com_ports.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "serial/com_port_description.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;

// MakeDevice makes no node for this name, so a link to it dangles. Behind also prints this word
// for a link whose target is absent, so "link gone" covers an unplugged adapter's by-id link too.
constexpr const char* kGone = "gone";  // a link target that is not there

// The test's device nodes are plain files; here they stand for terminals, so that the rules for
// numbers and links are seen apart from the telling of a device's kind.
DeviceKind PlainFilesAsTerminals(const fs::path& path) {
  // The error_code overloads return false instead of throwing when a path is missing. Both calls
  // follow symbolic links, so a dangling link fails both tests and comes out as Missing, while a
  // folder exists without being a regular file and comes out as Other.
  std::error_code error;
  return fs::is_regular_file(path, error) ? DeviceKind::Terminal
         : fs::exists(path, error)        ? DeviceKind::Other
                                          : DeviceKind::Missing;
}

struct Link {
  // The link's own file name. Some cases give names that must not count, such as "com1" or
  // "COM01".
  std::string name;
  // A name below the test's device folder, such as "ttyUSB0" or "serial/by-id/usb-A".
  std::string target;
  int folder = 0;  // 0 the program's folder, 1 the configuration folder
};

struct Port {
  std::string device;  // a name in the test's device folder
  // Left empty, no by-id link is made for the device. The default initializers let a case list a
  // port as {"ttyS0"} alone.
  std::string byIdName = {};
  std::string description = {};
};

struct Case {
  // Becomes the last part of the test's name, so it may hold only letters and digits and must be
  // unique in the suite.
  const char* name;
  std::vector<Link> links;
  std::vector<Port> systemPorts;
  // COM1 to COM4: the device behind each, "link " before it when a link pins it, "-" for none.
  std::vector<std::string> firstFour;
  // Every number expected to be present, in rising order. It reaches past firstFour: with six
  // built-in ports it is 1 to 6, and with a COM12 link alone it is 12.
  std::vector<int> present;
};

// The test's own device folder, with a node for each device named and udev's by-id links.
class ComPortsTest : public ::testing::Test {
 protected:
  // The temporary folders are members, so they exist before this body runs. The by-id folder has
  // to be made here because SystemPorts puts links in it and create_symlink makes no parent
  // folders.
  ComPortsTest() {
    fs::create_directories(Dev() / "serial" / "by-id");
    fs::create_directories(config_.path());
  }

  fs::path Dev() const { return root_.path() / "dev"; }
  // The order is the precedence under test, the program's folder before the configuration folder.
  // It also matches the indexes of Link::folder.
  std::vector<fs::path> Folders() const { return {program_.path(), config_.path()}; }

  void MakeDevice(const std::string& name) {
    // A device may be both a listed port and a link's target, as ttyUSB0 is in
    // APortALinkLeadsToIsNotOfferedTwice, so a node that is already there is left alone.
    if (name != kGone && !fs::exists(Dev() / name)) {
      testing::WriteText((Dev() / name).string(), "");
    }
  }

  // Makes the nodes and by-id links on disk and returns the list in the order given, so a case can
  // list ports out of order and see them sorted. Call it once for a set of ports: a second call
  // would throw on by-id links that exist.
  std::vector<SystemSerialPort> SystemPorts(const std::vector<Port>& ports) {
    std::vector<SystemSerialPort> system;
    for (const Port& port : ports) {
      MakeDevice(port.device);
      if (!port.byIdName.empty()) {
        // A relative target is resolved from the folder that holds the link, so "../../ttyUSB0" in
        // dev/serial/by-id leads to dev/ttyUSB0.
        fs::create_symlink(fs::path("../..") / port.device,
                           Dev() / "serial" / "by-id" / port.byIdName);
      }
      system.push_back({(Dev() / port.device).string(), port.byIdName, port.description});
    }
    return system;
  }

  void MakeLinks(const std::vector<Link>& links) {
    const fs::path folders[] = {program_.path(), config_.path()};
    for (const Link& link : links) {
      // A by-id target gets no node of its own. It leads somewhere only if SystemPorts has made
      // that by-id link; otherwise it dangles, which is how a case shows an unplugged adapter.
      if (!link.target.starts_with("serial/")) {
        MakeDevice(link.target);
      }
      // The target need not exist when the link is made. The link's name must still be free in its
      // folder, or create_symlink throws; the same name in both folders is fine.
      fs::create_symlink(Dev() / link.target, folders[link.folder] / link.name);
    }
  }

  testing::TempFolder root_;
  testing::TempFolder program_;
  testing::TempFolder config_;
};

// Shortens a port to the form used in Case::firstFour. A present link gives "link ttyUSB0", a link
// with an absent target "link gone", a listed port "ttyS0", and a number with neither "-". Only
// the target's last path component counts, so a link through a by-id name must have been resolved
// to its device to match.
std::string Behind(const ComPort& port) {
  const std::string device = port.present ? fs::path(port.target).filename().string() : kGone;
  if (!port.link.empty()) {
    return "link " + device;
  }
  return port.present ? device : "-";
}

class ComPortRuleTest : public ComPortsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ComPortRuleTest, GivesEachNumberItsDevice) {
  const Case& c = GetParam();
  const std::vector<SystemSerialPort> system = SystemPorts(c.systemPorts);
  MakeLinks(c.links);
  const std::vector<ComPort> ports = ComPorts(Folders(), system, PlainFilesAsTerminals);
  // The result has an entry for each number up to kLastComPort, absent ones included. This must
  // stop the test on failure, since the loop below indexes the first four entries.
  ASSERT_EQ(ports.size(), static_cast<std::size_t>(kLastComPort));
  std::vector<std::string> firstFour;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ports[i].number, static_cast<int>(i) + 1);
    firstFour.push_back(Behind(ports[i]));
  }
  EXPECT_EQ(firstFour, c.firstFour);
  // Numbers above four are checked only here, through the separate call that returns just the
  // present ones.
  EXPECT_EQ(PresentComPorts(Folders(), system, PlainFilesAsTerminals), c.present);
}

// Says nothing of higher numbers: the COM12 and COM50 cases expect this and still have one port
// present.
const std::vector<std::string> kNone = {"-", "-", "-", "-"};

// In the ordering cases, by-id names decide between adapters: usb-FTDI sorts before usb-Prolific,
// so ttyUSB1 becomes COM1. Built-in ports go by number, so ttyS2 precedes ttyS10, which plain text
// order would reverse. An adapter without a by-id name gets no precedence and sorts by name among
// the rest: ttyACM0, ttyS1, ttyUSB0. In the link cases, a dangling COM1 link still occupies COM1,
// so ttyUSB0 moves to COM2 and only 2 is present. A dangling link in the program's folder likewise
// hides a working one of the same name in the configuration folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComPortRuleTest,
    ::testing::Values(
        Case{"NoPortNoLink", {}, {}, kNone, {}},
        Case{"TheUsbAdapterAloneIsCom1",
             {},
             {{"ttyUSB0", "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "FT232R USB UART"}},
             {"ttyUSB0", "-", "-", "-"},
             {1}},
        Case{"AdaptersComeBeforeTheBuiltInPorts",
             {},
             {{"ttyS0"}, {"ttyUSB0", "usb-FTDI-if00-port0"}},
             {"ttyUSB0", "ttyS0", "-", "-"},
             {1, 2}},
        Case{"AdaptersByTheirByIdNamesNotTheirDevices",
             {},
             {{"ttyUSB0", "usb-Prolific-if00-port0"}, {"ttyUSB1", "usb-FTDI-if00-port0"}},
             {"ttyUSB1", "ttyUSB0", "-", "-"},
             {1, 2}},
        Case{"AdaptersNotInTheOrderTheSystemListsThem",
             {},
             {{"ttyUSB1", "usb-B-if00-port0"}, {"ttyUSB0", "usb-A-if00-port0"}},
             {"ttyUSB0", "ttyUSB1", "-", "-"},
             {1, 2}},
        Case{"BuiltInPortsByNumber",
             {},
             {{"ttyS10"}, {"ttyS2"}, {"ttyS0"}},
             {"ttyS0", "ttyS2", "ttyS10", "-"},
             {1, 2, 3}},
        Case{"TheSystemsTtyS0AndTtyS11AreCom1AndCom2",
             {},
             {{"ttyS11"}, {"ttyS0"}},
             {"ttyS0", "ttyS11", "-", "-"},
             {1, 2}},
        Case{"PortsWithoutAByIdNameByNameThenNumber",
             {},
             {{"ttyUSB0"}, {"ttyS1"}, {"ttyACM0"}},
             {"ttyACM0", "ttyS1", "ttyUSB0", "-"},
             {1, 2, 3}},
        Case{"MorePortsThanButtonsGoOnPastCom4",
             {},
             {{"ttyS0"}, {"ttyS1"}, {"ttyS2"}, {"ttyS3"}, {"ttyS4"}, {"ttyS5"}},
             {"ttyS0", "ttyS1", "ttyS2", "ttyS3"},
             {1, 2, 3, 4, 5, 6}},
        Case{"ALinkDecidesForItsNumber",
             {{"COM1", "elsewhere"}},
             {{"ttyUSB0", "usb-FTDI-if00-port0"}},
             {"link elsewhere", "ttyUSB0", "-", "-"},
             {1, 2}},
        Case{"APortALinkLeadsToIsNotOfferedTwice",
             {{"COM2", "ttyUSB0"}},
             {{"ttyUSB0", "usb-A-if00-port0"}, {"ttyUSB1", "usb-B-if00-port0"}},
             {"ttyUSB1", "link ttyUSB0", "-", "-"},
             {1, 2}},
        Case{"ALinkThroughTheByIdNamePinsTheAdapter",
             {{"COM3", "serial/by-id/usb-A-if00-port0"}},
             {{"ttyUSB0", "usb-A-if00-port0"}, {"ttyUSB1", "usb-B-if00-port0"}},
             {"ttyUSB1", "-", "link ttyUSB0", "-"},
             {1, 3}},
        Case{"ALinkWhoseDeviceIsGoneKeepsItsNumber",
             {{"COM1", kGone}},
             {{"ttyUSB0", "usb-A-if00-port0"}},
             {"link gone", "ttyUSB0", "-", "-"},
             {2}},
        Case{"AnUnpluggedAdaptersByIdLinkKeepsItsNumber",
             {{"COM1", "serial/by-id/usb-Unplugged-if00-port0"}},
             {{"ttyUSB0", "usb-A-if00-port0"}},
             {"link gone", "ttyUSB0", "-", "-"},
             {2}},
        Case{"LinksCom1AndCom3",
             {{"COM1", "a"}, {"COM3", "b"}},
             {},
             {"link a", "-", "link b", "-"},
             {1, 3}},
        Case{"ALinkInTheConfigurationFolder",
             {{"COM2", "a", 1}},
             {{"ttyS0"}},
             {"ttyS0", "link a", "-", "-"},
             {1, 2}},
        Case{"LinksInBothFolders",
             {{"COM1", "a", 0}, {"COM3", "b", 1}},
             {},
             {"link a", "-", "link b", "-"},
             {1, 3}},
        Case{"TheProgramsLinkComesBeforeTheConfigurationFolders",
             {{"COM1", "a", 0}, {"COM1", "b", 1}},
             {},
             {"link a", "-", "-", "-"},
             {1}},
        Case{"TheProgramsLinkWhoseDeviceIsGoneHidesTheConfigurationFolders",
             {{"COM2", kGone, 0}, {"COM2", "a", 1}},
             {},
             {"-", "link gone", "-", "-"},
             {}},
        Case{"AConfigurationFolderLinkWhoseDeviceIsGoneKeepsItsNumber",
             {{"COM1", kGone, 1}},
             {{"ttyS0"}},
             {"link gone", "ttyS0", "-", "-"},
             {2}},
        Case{"ACom12Link", {{"COM12", "a"}}, {}, kNone, {12}},
        Case{"ACom50Link", {{"COM50", "a"}}, {}, kNone, {50}},
        Case{"NoPortAboveCom50", {{"COM51", "a"}}, {}, kNone, {}},
        Case{"OtherNamesAreNoLinks",
             {{"com1", "a"}, {"COM", "a"}, {"COM01", "a"}},
             {{"ttyS0"}},
             {"ttyS0", "-", "-", "-"},
             {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the desktop and yaro-cli open, and what the diver is shown of it.
TEST_F(ComPortsTest, ALinkedPortOpensItsLinkAndTellsWhatIsBehindIt) {
  const std::vector<SystemSerialPort> system =
      SystemPorts({{"ttyUSB0", "usb-FTDI-if00-port0", "FT232R USB UART"}, {"ttyS0"}});
  MakeLinks({{"COM1", "ttyUSB0", 1}});
  const std::vector<ComPort> ports = ComPorts(Folders(), system, PlainFilesAsTerminals);
  const fs::path link = config_.path() / "COM1";
  // The path to open is the link itself, while target holds the resolved device.
  EXPECT_EQ(ports[0].device, link.string());
  EXPECT_EQ(ports[0].link, link.string());
  // The expected path is made canonical because the temporary folder may itself lie below a
  // symbolic link.
  EXPECT_EQ(ports[0].target, fs::canonical(Dev() / "ttyUSB0").string());
  // The link carries no description, so this text can only come from the listed port that the link
  // leads to.
  EXPECT_EQ(ports[0].description, "FT232R USB UART");
  // The link has used up ttyUSB0, so the next free number goes to ttyS0.
  EXPECT_EQ(ports[1].device, (Dev() / "ttyS0").string());
  EXPECT_EQ(ports[1].link, "");
  EXPECT_EQ(ports[1].description, "");
}

TEST_F(ComPortsTest, AListedPortOpensItsDeviceWithQtsDescription) {
  const std::vector<SystemSerialPort> system =
      SystemPorts({{"ttyS0"}, {"ttyUSB0", "usb-FTDI-if00-port0", "FT232R USB UART"}});
  const std::vector<ComPort> ports = ComPorts(Folders(), system, PlainFilesAsTerminals);
  EXPECT_EQ(ports[0].device, (Dev() / "ttyUSB0").string());
  // Without a link, target is the same path as device, just as the system listed it.
  EXPECT_EQ(ports[0].target, (Dev() / "ttyUSB0").string());
  EXPECT_EQ(ports[0].description, "FT232R USB UART");
  EXPECT_TRUE(ports[0].present);
  // A number that nothing fills still has its entry, with an empty device.
  EXPECT_EQ(ports[2].device, "");
  EXPECT_FALSE(ports[2].present);
}

// A link's written target stays in view when it leads nowhere, so the diver sees what to plug in.
TEST_F(ComPortsTest, ALinkThatLeadsNowhereNamesItsTarget) {
  MakeLinks({{"COM1", kGone}});
  // The port is copied out because the returned vector is gone at the end of this statement.
  const ComPort port = ComPorts(Folders(), {}, PlainFilesAsTerminals)[0];
  EXPECT_FALSE(port.present);
  EXPECT_EQ(port.target, (Dev() / kGone).string());
}

TEST_F(ComPortsTest, ByIdNameIsTheNameOfTheLinkToTheDevice) {
  const fs::path byId = Dev() / "serial" / "by-id";
  MakeDevice("ttyUSB0");
  MakeDevice("ttyUSB1");
  // Two links lead to ttyUSB0, and the one that sorts later is made first, so taking the first one
  // made would give the wrong name.
  fs::create_symlink("../../ttyUSB0", byId / "usb-Z-if00-port0");
  fs::create_symlink("../../ttyUSB0", byId / "usb-M-if00-port0");
  fs::create_symlink("../../ttyUSB1", byId / "usb-A-if00-port0");
  EXPECT_EQ(ByIdName(Dev() / "ttyUSB0", byId), "usb-M-if00-port0") << "the first by name";
  EXPECT_EQ(ByIdName(Dev() / "ttyUSB1", byId), "usb-A-if00-port0");
  EXPECT_EQ(ByIdName(Dev() / "ttyS0", byId), "") << "a built-in port has none";
  // A by-id folder that does not exist gives an empty name, not an exception.
  EXPECT_EQ(ByIdName(Dev() / "ttyUSB0", Dev() / "serial" / "missing"), "");
}

struct DescriptionCase {
  const char* name;
  ComPort port;
  std::string text;
};

// Builds a port without touching the disk, so the paths in the cases need not exist. From here on,
// plain Port means this function and hides the struct of the same name.
ComPort Port(bool present, std::string target, std::string description, std::string link = {}) {
  ComPort port;
  port.number = 1;
  // Must come before the moves below, which leave link and target unspecified.
  port.device = link.empty() ? target : link;
  port.link = std::move(link);
  port.target = std::move(target);
  port.description = std::move(description);
  port.present = present;
  return port;
}

class ComPortDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(ComPortDescriptionTest, SaysWhichDeviceItIs) {
  EXPECT_EQ(GermanText(ComPortDescription(GetParam().port)), GetParam().text);
}

// The link's own path never shows in the text, only the target does. Without a description the
// dash goes too, and an absent port without a target gives the bare message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComPortDescriptionTest,
    ::testing::Values(
        DescriptionCase{"QtsDescriptionAndTheDevice", Port(true, "/dev/ttyUSB0", "FT232R USB UART"),
                        "FT232R USB UART – /dev/ttyUSB0"},
        DescriptionCase{"TheDeviceAloneWithoutADescription", Port(true, "/dev/ttyS0", ""),
                        "/dev/ttyS0"},
        DescriptionCase{"ALinkedPortNamesTheDeviceBehindTheLink",
                        Port(true, "/dev/ttyUSB1", "CP2102 USB to UART Bridge Controller",
                             "/home/taucher/.config/yaro/COM1"),
                        "CP2102 USB to UART Bridge Controller – /dev/ttyUSB1"},
        DescriptionCase{"ALinkThatLeadsNowhere",
                        Port(false, "/dev/ttyUSB0", "", "/home/taucher/.config/yaro/COM1"),
                        "Kein Gerät angeschlossen – /dev/ttyUSB0"},
        DescriptionCase{"ALinkToSomethingElseThanASerialLine",
                        [] {
                          // Such a port is absent as well; the flag alone changes the text from no
                          // device connected to no serial line.
                          ComPort port = Port(false, "/dev/null", "", "/opt/yaro/COM2");
                          port.notASerialPort = true;
                          return port;
                        }(),
                        "Keine serielle Schnittstelle – /dev/null"},
        DescriptionCase{"NoPort", Port(false, "", ""), "Kein Gerät angeschlossen"}),
    [](const auto& info) { return std::string(info.param.name); });

struct KindCase {
  const char* name;
  // Makes the thing in the folder, or names one of the system's; returns its path.
  std::function<std::string(const testing::TempFolder&, const testing::TestTerminal&)> make;
  DeviceKind kind;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; otherwise it
// would dump the object's raw bytes.
void PrintTo(const KindCase& c, std::ostream* out) {
  *out << c.name;
}

class DeviceKindTest : public ::testing::TestWithParam<KindCase> {};

// Told by the device alone: the pty that the test holds open, locked and in exclusive mode, as
// another program would, is a terminal all the same.
TEST_P(DeviceKindTest, OnlyATerminalLineIsOne) {
  testing::TempFolder folder;
  testing::TestTerminal terminal;
  // LOCK_NB makes a lock that cannot be had fail the test at once instead of blocking it.
  ASSERT_EQ(::flock(terminal.port(), LOCK_EX | LOCK_NB), 0);
  // In exclusive mode further opens of the terminal fail with EBUSY for an ordinary user, so an
  // answer that depended on opening the device would come out wrong here.
  ASSERT_EQ(::ioctl(terminal.port(), TIOCEXCL), 0);
  const std::string path = GetParam().make(folder, terminal);
  EXPECT_EQ(KindOfDevice(path), GetParam().kind) << path;
}

// Returns the path of the link, not of its target. Each test has a fresh folder, so the fixed name
// cannot clash.
std::string Linked(const testing::TempFolder& folder, const std::string& target) {
  fs::create_symlink(target, folder.File("COM1"));
  return folder.File("COM1");
}

// Being a character device is not enough, as /dev/null, /dev/zero and /dev/ptmx show. The fifo
// matters because a plain blocking open for reading would wait for a writer and hang the test.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceKindTest,
    ::testing::Values(
        KindCase{"APseudoTerminal",
                 [](const auto&, const auto& terminal) { return terminal.device(); },
                 DeviceKind::Terminal},
        KindCase{"ALinkToAPseudoTerminal",
                 [](const auto& folder, const auto& terminal) {
                   return Linked(folder, terminal.device());
                 },
                 DeviceKind::Terminal},
        KindCase{"ThePseudoTerminalMaster",
                 [](const auto&, const auto&) { return std::string("/dev/ptmx"); },
                 DeviceKind::Other},
        KindCase{"DevNull", [](const auto&, const auto&) { return std::string("/dev/null"); },
                 DeviceKind::Other},
        KindCase{"ALinkToDevZero",
                 [](const auto& folder, const auto&) { return Linked(folder, "/dev/zero"); },
                 DeviceKind::Other},
        KindCase{"AFifo",
                 [](const auto& folder, const auto&) {
                   ::mkfifo(folder.File("fifo").c_str(), 0600);
                   return folder.File("fifo");
                 },
                 DeviceKind::Other},
        KindCase{"AFolder", [](const auto& folder, const auto&) { return folder.path().string(); },
                 DeviceKind::Other},
        KindCase{"ARegularFile",
                 [](const auto& folder, const auto&) {
                   // The file bears a serial device's name, so a decision by name alone would fail
                   // this case.
                   testing::WriteText(folder.File("ttyUSB0"), "");
                   return folder.File("ttyUSB0");
                 },
                 DeviceKind::Other},
        KindCase{"Nothing", [](const auto& folder, const auto&) { return folder.File("ttyUSB0"); },
                 DeviceKind::Missing},
        KindCase{
            "ALinkThatLeadsNowhere",
            [](const auto& folder, const auto&) { return Linked(folder, folder.File("ttyUSB0")); },
            DeviceKind::Missing}),
    [](const auto& info) { return std::string(info.param.name); });

// The real telling of kinds: a link to a terminal is present, one to /dev/null is no serial
// line, and neither is looked for elsewhere.
TEST_F(ComPortsTest, ALinkIsPresentOnlyWhenItLeadsToATerminal) {
  // Has to outlive the calls below, since the device's node goes away once the pseudo-terminal is
  // closed.
  testing::TestTerminal terminal;
  fs::create_symlink(terminal.device(), program_.path() / "COM1");
  fs::create_symlink("/dev/null", program_.path() / "COM2");
  // With no third argument the default telling of kinds is used in place of PlainFilesAsTerminals.
  // The system's list is empty, so whatever is present comes from a link.
  const std::vector<ComPort> ports = ComPorts(Folders(), {});
  EXPECT_TRUE(ports[0].present);
  EXPECT_FALSE(ports[0].notASerialPort);
  EXPECT_EQ(ports[0].target, terminal.device());
  EXPECT_FALSE(ports[1].present);
  // Tells this link apart from a dangling one: both are absent, but here something exists at the
  // target.
  EXPECT_TRUE(ports[1].notASerialPort);
  EXPECT_EQ(ports[1].target, "/dev/null");
  EXPECT_EQ(PresentComPorts(Folders(), {}), std::vector<int>{1});
}

}  // namespace
}  // namespace yaro
