// The desktop program installed, with the installation's mark beside it, in a folder that root may
// write as well; and a copy without the mark, in a folder that it may or may not write: where
// YARO.CFG is loaded from and saved to, when the disclaimer comes, and where the port buttons
// find COM links.
#include <sys/stat.h>

#include <QMessageBox>
#include <filesystem>
#include <optional>

#include "desktop/information_dialog.h"
#include "desktop/settings_folder.h"
#include "program_fixture.h"
#include "support/fault_injection.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;

using testing::kLogPrompt;

enum class Place { BesideTheProgram, ConfigFolder };

struct PlaceCase {
  const char* name;
  bool installed;
  bool programFolderWritable;
  std::optional<std::string> besideTheProgram;  // YARO.CFG there before the start
  std::optional<std::string> inTheConfigFolder;
  QString loadedLogPath;  // the field after the start; the prompt after the disclaimer
  Place savedIn;
};

class InstalledProgramTest : public testing::ProgramTest {
 protected:
  // The program in a bin folder of a tree of its own, where an installation puts its mark.
  InstalledProgramTest() {
    programFolder_ = folder_.path() / "usr" / "bin";
    fs::create_directories(programFolder_);
  }

  // The mark that cmake --install and the Debian package put into the installed tree.
  void MarkAsInstalled() {
    const fs::path mark = InstallationMark(programFolder_);
    fs::create_directories(mark.parent_path());
    testing::WriteText(mark.string(), "installed\n");
  }

  // The program's folder refuses new files from now on, to root as well while the object lives;
  // skips the test where the override cannot be given up.
  void MakeProgramFolderReadOnly() {
    fs::permissions(programFolder_, fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    try {
      likeAnyUser_.emplace();
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << "root's permission override cannot be given up here: " << error.what();
    }
    ASSERT_FALSE(testing::MayCreateIn(programFolder_.string()));
  }

  std::string ConfigFile() const { return (ConfigFolder() / "YARO.CFG").string(); }

  static std::optional<std::string> Contents(const std::string& path) {
    if (!fs::exists(path)) {
      return std::nullopt;
    }
    return testing::ReadText(path);
  }

 private:
  std::optional<testing::PermissionOverrideGivenUp> likeAnyUser_;
};

class SettingsPlaceTest : public InstalledProgramTest,
                          public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SettingsPlaceTest, LoadsAndSavesTheFileOfTheChosenFolder) {
  const PlaceCase& c = GetParam();
  if (c.installed) {
    MarkAsInstalled();
  }
  if (c.besideTheProgram) {
    WriteSettings(*c.besideTheProgram);
  }
  if (c.inTheConfigFolder) {
    fs::create_directories(ConfigFolder());
    testing::WriteText(ConfigFile(), *c.inTheConfigFolder);
  }
  if (!c.programFolderWritable) {
    MakeProgramFolderReadOnly();
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
  }
  const bool firstStart = c.loadedLogPath == kLogPrompt;
  if (firstStart) {
    OnDisclaimer([](InformationDialog& disclaimer) { disclaimer.accept(); });
  }
  Start();
  EXPECT_TRUE(script_.Done()) << "the disclaimer exactly at a first start";
  EXPECT_EQ(LogFilePathEdit().text(), c.loadedLogPath);
  EXPECT_EQ(fs::exists(ConfigFolder()), c.inTheConfigFolder.has_value())
      << "the configuration folder is made only by a save";

  LogFilePathEdit().setText("/t/neu.log");
  MenuItem("exitAction").trigger();
  EXPECT_EQ(Ends(), 1);
  const std::string saved =
      "/t/neu.log\r\n" + LogbookProgramPathEdit().text().toStdString() + "\r\n0\r\n";
  const bool inConfig = c.savedIn == Place::ConfigFolder;
  EXPECT_EQ(Contents(SettingsPath()), inConfig ? c.besideTheProgram : saved);
  EXPECT_EQ(Contents(ConfigFile()), inConfig ? saved : c.inTheConfigFolder);
  if (inConfig && !c.inTheConfigFolder) {
    EXPECT_EQ(fs::status(ConfigFolder()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(ConfigFolder().parent_path()).permissions(), fs::perms::owner_all)
        << "XDG_CONFIG_HOME, made as well";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SettingsPlaceTest,
    ::testing::Values(
        // Root may write /usr/bin, and the installed program still keeps out of it.
        PlaceCase{"InstalledInAWritableFolderTakesTheConfigFolders", true, true,
                  "/t/beside.log\r\n\r\n2\r\n", "/t/config.log\r\n\r\n0\r\n", "/t/config.log",
                  Place::ConfigFolder},
        PlaceCase{"InstalledInAWritableFolderFirstStartDespiteAFileBesideIt", true, true,
                  "/t/beside.log\r\n\r\n2\r\n", std::nullopt, kLogPrompt, Place::ConfigFolder},
        PlaceCase{"InstalledInAReadOnlyFolderTakesTheConfigFolders", true, false,
                  "/t/beside.log\r\n\r\n2\r\n", "/t/config.log\r\n\r\n0\r\n", "/t/config.log",
                  Place::ConfigFolder},
        PlaceCase{"ReadOnlyProgramFolderTakesTheConfigFolders", false, false,
                  "/t/beside.log\r\n\r\n2\r\n", "/t/config.log\r\n\r\n0\r\n", "/t/config.log",
                  Place::ConfigFolder},
        PlaceCase{"ReadOnlyProgramFolderFirstStartDespiteAFileBesideIt", false, false,
                  "/t/beside.log\r\n\r\n2\r\n", std::nullopt, kLogPrompt, Place::ConfigFolder},
        PlaceCase{"ReadOnlyProgramFolderFirstStart", false, false, std::nullopt, std::nullopt,
                  kLogPrompt, Place::ConfigFolder},
        PlaceCase{"WritableProgramFolderKeepsItsOwn", false, true, "/t/beside.log\r\n\r\n0\r\n",
                  "/t/config.log\r\n\r\n0\r\n", "/t/beside.log", Place::BesideTheProgram},
        PlaceCase{"WritableProgramFolderFirstStartDespiteAConfigFile", false, true, std::nullopt,
                  "/t/config.log\r\n\r\n0\r\n", kLogPrompt, Place::BesideTheProgram},
        PlaceCase{"WritableProgramFolderFirstStart", false, true, std::nullopt, std::nullopt,
                  kLogPrompt, Place::BesideTheProgram}),
    [](const auto& info) { return std::string(info.param.name); });

// The UDDF choice follows YARO.CFG into the configuration folder; the program's folder, which
// root may write, gets neither file.
TEST_F(InstalledProgramTest, KeepsTheUddfChoiceInTheConfigFolderToo) {
  MarkAsInstalled();
  OnDisclaimer([](InformationDialog& disclaimer) { disclaimer.accept(); });
  Start();
  MenuItem("uddfAction").trigger();
  LogFilePathEdit().setText("/t/neu.log");
  MenuItem("exitAction").trigger();
  EXPECT_EQ(Contents((ConfigFolder() / "YARO-UDDF.CFG").string()), "1\r\n");
  EXPECT_TRUE(fs::exists(ConfigFile()));
  EXPECT_FALSE(fs::exists(programFolder_ / "YARO-UDDF.CFG"));
  EXPECT_FALSE(fs::exists(SettingsPath()));
}

// Something in the way of the configuration folder: the save fails with the folder's name and
// the reason, and the program stays open, as for any save that fails.
TEST_F(InstalledProgramTest, AConfigFolderThatCannotBeMadeIsReportedAndTheProgramStays) {
  testing::WriteText(ConfigFolder().parent_path().string(), "a file, not a folder");
  MakeProgramFolderReadOnly();
  if (IsSkipped() || HasFatalFailure()) {
    return;
  }
  OnDisclaimer([](InformationDialog& disclaimer) { disclaimer.accept(); });
  Start();
  script_.AnswerMessage();
  MenuItem("exitAction").trigger();
  ASSERT_EQ(script_.messages.size(), 1u);
  EXPECT_EQ(script_.messages[0].icon, QMessageBox::Critical);
  EXPECT_EQ(script_.messages[0].text.toStdString(),
            "Der Ordner " + ConfigFolder().parent_path().string() +
                " kann nicht angelegt werden: Die Datei oder der Ordner ist bereits vorhanden.");
  EXPECT_EQ(Ends(), 0);
  EXPECT_TRUE(Main().isVisible());
  EXPECT_EQ(testing::ReadText(ConfigFolder().parent_path().string()), "a file, not a folder");
}

// A link COMn in the configuration folder enables its button, also beside a program folder that
// may be written; a link beside the program comes first.
TEST_F(InstalledProgramTest, ThePortButtonsFindLinksInTheConfigFolderToo) {
  fs::create_directories(ConfigFolder());
  fs::create_symlink(PresentDevice(), ConfigFolder() / "COM2");
  fs::create_symlink(PresentDevice(), ConfigFolder() / "COM3");
  Link(3, folder_.File("absent"));  // hides the configuration folder's COM3
  Link(4, folder_.File("absent"));
  OnDisclaimer([](InformationDialog& disclaimer) { disclaimer.accept(); });
  Start();
  EXPECT_EQ(EnabledPorts(), (std::vector<int>{1, 2})) << "COM1's button is always enabled";
}

}  // namespace
}  // namespace yaro
