// yaro-cli ports and download --port COMn, run as the built program from a folder of the test's
// own, with a configuration folder of its own, so that only the test's links play a part.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "support/child_process.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;

using testing::ChildProcess;
using testing::ProcessResult;

class CliPortsTest : public ::testing::Test {
 protected:
  CliPortsTest() {
    fs::create_directories(programFolder_);
    fs::create_directories(ConfigFolder());
    fs::copy_file(YARO_CLI_PATH, programFolder_ / "yaro-cli");
  }

  // The folder as the program sees itself in it, its links followed.
  fs::path ProgramFolder() const { return fs::canonical(programFolder_); }
  fs::path ConfigFolder() const { return root_.path() / "config" / "yaro"; }

  void Link(const fs::path& folder, const std::string& name, const std::string& target) {
    fs::create_symlink(target, folder / name);
  }

  ProcessResult Run(const std::vector<std::string>& args,
                    testing::Stream out = testing::Stream::Pipe()) {
    testing::ChildOptions options;
    options.out = std::move(out);
    options.environment = {"XDG_CONFIG_HOME=" + (root_.path() / "config").string(),
                           "HOME=" + root_.path().string()};
    return ChildProcess((programFolder_ / "yaro-cli").string(), args, std::move(options)).Finish();
  }

  testing::TempFolder root_;
  fs::path programFolder_ = root_.path() / "program";
};

// Each of the four pinned by a link, beside the program or in the configuration folder, present
// or not; a link above COM4 is no line of its own. The terminal that another program holds,
// locked and in exclusive mode, is present all the same.
TEST_F(CliPortsTest, ListsCom1ToCom4WithTheirDevicesAndWhetherPresent) {
  testing::TestTerminal held;
  testing::TestTerminal free;
  ASSERT_EQ(::flock(held.port(), LOCK_EX | LOCK_NB), 0);
  ASSERT_EQ(::ioctl(held.port(), TIOCEXCL), 0);
  const std::string unplugged = (root_.path() / "unplugged").string();
  Link(programFolder_, "COM1", held.device());
  Link(programFolder_, "COM2", unplugged);
  Link(ConfigFolder(), "COM3", free.device());
  Link(ConfigFolder(), "COM4", "/dev/ttyUSB7");
  Link(programFolder_, "COM5", free.device());
  const ProcessResult result = Run({"ports"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "COM1  vorhanden        " + held.device() + " (Verknüpfung " +
                            (ProgramFolder() / "COM1").string() +
                            ")\n"
                            "COM2  nicht vorhanden  " +
                            unplugged + " (Verknüpfung " + (ProgramFolder() / "COM2").string() +
                            ")\n"
                            "COM3  vorhanden        " +
                            free.device() + " (Verknüpfung " + (ConfigFolder() / "COM3").string() +
                            ")\n"
                            "COM4  nicht vorhanden  /dev/ttyUSB7 (Verknüpfung " +
                            (ConfigFolder() / "COM4").string() + ")\n");
}

struct OtherThingCase {
  const char* name;
  // Makes the thing in the folder, or names one of the system's; returns its path.
  std::function<std::string(const fs::path& folder)> make;
};

void PrintTo(const OtherThingCase& c, std::ostream* out) {
  *out << c.name;
}

class CliPortsOtherThingTest : public CliPortsTest,
                               public ::testing::WithParamInterface<OtherThingCase> {};

// What a link leads to is told without opening it; only a terminal is a port, and the download
// refuses the others without opening them either.
TEST_P(CliPortsOtherThingTest, IsNoPresentPort) {
  const std::string target = GetParam().make(root_.path());
  Link(programFolder_, "COM1", target);
  const ProcessResult result = Run({"ports"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(result.out.starts_with("COM1  nicht vorhanden  " + fs::canonical(target).string() +
                                     " (Verknüpfung " + (ProgramFolder() / "COM1").string() +
                                     ")\n"))
      << result.out;
  const ProcessResult download =
      Run({"download", "--port", "COM1", "--log", (root_.path() / "a.log").string()});
  EXPECT_EQ(download.exitCode, 1);
  EXPECT_EQ(download.err, "COM-Port bereits belegt!\nCOM1 (" + fs::canonical(target).string() +
                              ") lässt sich nicht öffnen: Das ist keine serielle Schnittstelle.\n");
}

INSTANTIATE_TEST_SUITE_P(
    CliPorts, CliPortsOtherThingTest,
    ::testing::Values(OtherThingCase{"DevZero", [](const fs::path&) { return "/dev/zero"; }},
                      OtherThingCase{"DevNull", [](const fs::path&) { return "/dev/null"; }},
                      OtherThingCase{"ThePseudoTerminalMaster",
                                     [](const fs::path&) { return "/dev/ptmx"; }},
                      OtherThingCase{"AFifo",
                                     [](const fs::path& folder) {
                                       ::mkfifo((folder / "fifo").c_str(), 0600);
                                       return (folder / "fifo").string();
                                     }},
                      OtherThingCase{"AFolder",
                                     [](const fs::path& folder) {
                                       fs::create_directory(folder / "folder");
                                       return (folder / "folder").string();
                                     }},
                      OtherThingCase{"ARegularFile",
                                     [](const fs::path& folder) {
                                       testing::WriteText((folder / "ttyUSB0").string(), "");
                                       return (folder / "ttyUSB0").string();
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// The program's link comes before the configuration folder's, as for the download.
TEST_F(CliPortsTest, TheProgramsLinkDecidesOverTheConfigurationFolders) {
  testing::TestTerminal first;
  testing::TestTerminal second;
  Link(programFolder_, "COM1", first.device());
  Link(ConfigFolder(), "COM1", second.device());
  const ProcessResult result = Run({"ports"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(result.out.starts_with("COM1  vorhanden        " + first.device() + " (Verknüpfung " +
                                     (ProgramFolder() / "COM1").string() + ")\n"))
      << result.out;
}

TEST_F(CliPortsTest, AListThatCannotBePrintedIsAFailure) {
  const ProcessResult result = Run({"ports"}, testing::Stream::File("/dev/full"));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Die Ausgabe kann nicht geschrieben werden: Der Datenträger ist voll.\n");
}

// Without a link, COM50 would be the fiftieth serial port of the machine; it has no such port,
// and no ttyS49 stands in for it.
TEST_F(CliPortsTest, DownloadFromACom50WithoutALinkOrAPortSaysSo) {
  const ProcessResult result =
      Run({"download", "--port", "COM50", "--log", (root_.path() / "a.log").string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "COM-Port bereits belegt!\nAn COM50 ist kein Gerät angeschlossen.\n");
  EXPECT_FALSE(fs::exists(root_.path() / "a.log"));
}

}  // namespace
}  // namespace yaro
