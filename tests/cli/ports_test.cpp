// yaro-cli ports and download --port COMn, run as the built program from a folder of the test's
// own, with a configuration folder of its own, so that only the test's links play a part.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/child_process.h"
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
// or not; a link above COM4 is no line of its own.
TEST_F(CliPortsTest, ListsCom1ToCom4WithTheirDevicesAndWhetherPresent) {
  const std::string unplugged = (root_.path() / "unplugged").string();
  Link(programFolder_, "COM1", "/dev/null");
  Link(programFolder_, "COM2", unplugged);
  Link(ConfigFolder(), "COM3", "/dev/zero");
  Link(ConfigFolder(), "COM4", "/dev/ttyUSB7");
  Link(programFolder_, "COM5", "/dev/null");
  const ProcessResult result = Run({"ports"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "COM1  vorhanden        /dev/null (Verknüpfung " +
                            (ProgramFolder() / "COM1").string() +
                            ")\n"
                            "COM2  nicht vorhanden  " +
                            unplugged + " (Verknüpfung " + (ProgramFolder() / "COM2").string() +
                            ")\n"
                            "COM3  vorhanden        /dev/zero (Verknüpfung " +
                            (ConfigFolder() / "COM3").string() +
                            ")\n"
                            "COM4  nicht vorhanden  /dev/ttyUSB7 (Verknüpfung " +
                            (ConfigFolder() / "COM4").string() + ")\n");
}

// The program's link comes before the configuration folder's, as for the download.
TEST_F(CliPortsTest, TheProgramsLinkDecidesOverTheConfigurationFolders) {
  Link(programFolder_, "COM1", "/dev/null");
  Link(ConfigFolder(), "COM1", "/dev/zero");
  const ProcessResult result = Run({"ports"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(result.out.starts_with("COM1  vorhanden        /dev/null (Verknüpfung " +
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
