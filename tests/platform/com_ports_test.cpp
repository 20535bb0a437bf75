// COM port names: links beside the program first, then in the configuration folder, the system's
// ttyS ports otherwise.
#include "platform/com_ports.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;

struct Link {
  std::string name;
  // False makes a dangling link: its target "unplugged" is never created.
  bool targetExists;
  int folder = 0;  // 0 the program's folder, 1 the configuration folder
};

struct Case {
  const char* name;
  std::vector<Link> links;
  // Handed in by the case, so the result doesn't depend on the serial devices of the machine that
  // runs the test.
  std::vector<std::string> systemPorts;
  std::vector<int> present;
};

// A link claims its number even when its device is gone, and then neither a later folder nor a
// ttyS port may fill it. System ports count from 0 and COM ports from 1: ttyS11 is 12, and ttyS50
// would be 51, past the limit of 50.
TEST(PresentComPorts, FollowsTheLinksAndOtherwiseTheSystemsPorts) {
  const Case cases[] = {
      {"links COM1 and COM3", {{"COM1", true}, {"COM3", true}}, {}, {1, 3}},
      {"no link, no port", {}, {}, {}},
      {"no link, the system's ttyS0 and ttyS11", {}, {"/dev/ttyS0", "/dev/ttyS11"}, {1, 12}},
      {"a link COM12", {{"COM12", true}}, {}, {12}},
      {"a link whose device is gone hides ttyS1", {{"COM2", false}}, {"/dev/ttyS1"}, {}},
      {"a link beside a system port", {{"COM2", true}}, {"/dev/ttyS0"}, {1, 2}},
      {"ports above COM50 are not offered", {{"COM51", true}}, {"/dev/ttyS50"}, {}},
      {"other names are no ports", {{"com1", true}, {"COM", true}, {"COM01", true}}, {}, {}},
      {"devices that are no ttyS", {}, {"/dev/ttyUSB0", "/dev/ttyACM0"}, {}},
      {"COM50", {{"COM50", true}}, {}, {50}},
      {"a link in the configuration folder", {{"COM2", true, 1}}, {}, {2}},
      {"links in both folders", {{"COM1", true, 0}, {"COM3", true, 1}}, {}, {1, 3}},
      {"the program's link whose device is gone hides the configuration folder's",
       {{"COM2", false, 0}, {"COM2", true, 1}},
       {},
       {}},
      {"the configuration folder's link whose device is gone hides ttyS1",
       {{"COM2", false, 1}},
       {"/dev/ttyS1"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder program;
    testing::TempFolder config;
    const fs::path folders[] = {program.path(), config.path()};
    // A plain file stands in for the device. It may lie in the program's folder because its name
    // isn't of the COM form.
    const fs::path target = program.path() / "device";
    testing::WriteText(target.string(), "");
    for (const Link& link : c.links) {
      // Creating a link doesn't check its target, so the dangling ones are made the same way.
      fs::create_symlink(link.targetExists ? target : program.path() / "unplugged",
                         folders[link.folder] / link.name);
    }
    // Vectors compare in order and with duplicates, so the numbers must come ascending and once
    // each.
    EXPECT_EQ(PresentComPorts({program.path(), config.path()}, c.systemPorts), c.present);
  }
}

TEST(ComPortDevice, IsTheFirstLinkOfTheFoldersOrTheTtySBelowTheNumber) {
  testing::TempFolder folder;
  testing::TempFolder config;
  const std::vector<fs::path> folders = {folder.path(), config.path()};
  fs::create_symlink("/dev/null", folder.path() / "COM1");
  fs::create_symlink("/dev/null", config.path() / "COM1");
  // This link dangles and must still be the answer for 3; falling back to ttyS2 would open a
  // different device than the user linked.
  fs::create_symlink(folder.path() / "unplugged", folder.path() / "COM3");
  fs::create_symlink("/dev/null", config.path() / "COM4");
  // Both folders have a COM1 and the first one wins. The expected value is the path of the link
  // itself, not the /dev/null behind it.
  EXPECT_EQ(ComPortDevice(1, folders), (folder.path() / "COM1").string());
  EXPECT_EQ(ComPortDevice(2, folders), "/dev/ttyS1");
  EXPECT_EQ(ComPortDevice(3, folders), (folder.path() / "COM3").string());
  EXPECT_EQ(ComPortDevice(4, folders), (config.path() / "COM4").string());
  EXPECT_EQ(ComPortDevice(12, folders), "/dev/ttyS11");
}

}  // namespace
}  // namespace yaro
