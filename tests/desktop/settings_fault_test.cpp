// YARO.CFG under faults, through the real main window: a file that root may not read either, huge
// lines, binary garbage, numbers that do not convert, a save into a folder that refuses it. Each
// time the diver's message, a window that still works, and the old file whole.
#include <sys/stat.h>
#include <unistd.h>

#include <QMessageBox>
#include <filesystem>
#include <optional>

#include "program_fixture.h"
#include "support/child_process.h"
#include "support/fault_injection.h"

namespace yaro {
namespace {

using testing::kLogPrompt;
using testing::kProgramPrompt;

// Every byte but the line feed, the NUL and a lone CR included.
std::string Garbage(bool reversed) {
  std::string bytes;
  // Runs through all 256 byte values and leaves out one, so the result has 255 bytes. Forwards it
  // starts with the NUL and ends with 0xFF, reversed the other way round. The result is a
  // std::string because a C string would end at the NUL.
  for (int i = 0; i < 256; ++i) {
    const int value = reversed ? 255 - i : i;
    // A line feed would end the line in YARO.CFG and split one path into two.
    if (value != '\n') {
      bytes.push_back(static_cast<char>(value));
    }
  }
  return bytes;
}

// One file and its expected outcome. With a non-empty error the test checks the prompts and an
// unchecked port instead, so the two paths and the number are then not looked at.
struct LoadFault {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  std::string file;
  bool unreadable;
  // What the load leaves: the paths as read (or the fields' prompts after an error), the port.
  std::string logFilePath;
  std::string programPath;
  std::int32_t comPortNumber;
  QString error;  // a part of the error box's text, empty when there is none
};

class SettingsLoadFaultTest : public testing::ProgramTest,
                              public ::testing::WithParamInterface<LoadFault> {};

TEST_P(SettingsLoadFaultTest, ReportsAndKeepsTheFileAndAWorkingWindow) {
  const LoadFault& fault = GetParam();
  SetPresentPorts({1, 2, 3, 4});
  WriteSettings(fault.file);
  if (fault.unreadable) {
    ::chmod(SettingsPath().c_str(), 0);
  }
  // Queued before the start, because a modal box would otherwise hold up Start() with nobody to
  // answer it. Cases without an error leave this answer unused, which the count of pending answers
  // shows below.
  script_.AnswerMessage();
  {
    // Mode 0 alone does not stop root from reading, so the override is given up as well, and only
    // for this case. The block limits that to the start; the file is read back later.
    std::optional<testing::PermissionOverrideGivenUp> bound;
    if (fault.unreadable) {
      bound.emplace();
    }
    Start();
  }
  EXPECT_TRUE(Main().isVisible());
  EXPECT_EQ(script_.Pending(), fault.error.isEmpty() ? 1u : 0u) << "no message box unless an error";
  if (!fault.error.isEmpty()) {
    // Ends the test here when there is no box, since the next lines index the first message.
    ASSERT_EQ(script_.messages.size(), 1u);
    EXPECT_EQ(script_.messages[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(script_.messages[0].text.contains(fault.error))
        << script_.messages[0].text.toStdString();
    EXPECT_EQ(LogFilePathEdit().text(), kLogPrompt);
    EXPECT_EQ(LogbookProgramPathEdit().text(), kProgramPrompt);
    EXPECT_EQ(CheckedPort(), 0);
  } else {
    // Compares the settings and not the fields: a QLineEdit holds 32767 characters by default,
    // while kHugePath has 3 + 1048576 + 4 = 1048583.
    EXPECT_EQ(State().logFilePath, fault.logFilePath);
    EXPECT_EQ(State().logbookProgramPath, fault.programPath);
    EXPECT_EQ(State().comPortNumber, fault.comPortNumber);
    EXPECT_EQ(CheckedPort(), fault.comPortNumber);
  }
  if (fault.unreadable) {
    // Must come before the chmod below, which would hide a change made by loading.
    EXPECT_EQ(std::filesystem::status(SettingsPath()).permissions(), std::filesystem::perms::none)
        << "loading leaves the permissions alone";
    ::chmod(SettingsPath().c_str(), 0600);  // so that the test itself may read it back
  }
  EXPECT_EQ(Settings(), fault.file) << "loading never writes";
}

const std::string kHugePath = "/t/" + std::string(1 << 20, 'a') + ".log";

// Lines end in CR LF or in LF alone, and the CR before the LF is not part of the expected path.
// Blanks and a tab before the number are skipped, so a mebibyte of them still gives port 3.
// 99999999999 is above 2147483647, the largest 32-bit value, and is reported as an error rather
// than cut down to some other port.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsLoadFaultTest,
    ::testing::Values(
        LoadFault{"NotReadable", "/t/a.log\r\n/t/prog\r\n2\r\n", true, "", "", 0,
                  "Der Zugriff ist nicht erlaubt"},
        LoadFault{"HugeFirstLine", kHugePath + "\r\n/t/prog\r\n2\r\n", false, kHugePath, "/t/prog",
                  2, ""},
        LoadFault{"HugeRunOfBlanksBeforeTheNumber",
                  "/t/a.log\r\n/t/prog\r\n" + std::string(1 << 20, ' ') + "\t3\r\n", false,
                  "/t/a.log", "/t/prog", 3, ""},
        LoadFault{"HugeNumber", "/t/a.log\r\n/t/prog\r\n" + std::string(1 << 20, '9') + "\r\n",
                  false, "", "", 0, "Ungültige Portnummer"},
        LoadFault{"NumberBeyond32Bits", "/t/a.log\r\n/t/prog\r\n99999999999\r\n", false, "", "", 0,
                  "Ungültige Portnummer"},
        LoadFault{"BinaryGarbageInThePaths", Garbage(false) + "\n" + Garbage(true) + "\n4\r\n",
                  false, Garbage(false), Garbage(true), 4, ""},
        LoadFault{"BinaryGarbageForTheNumber", "/t/a.log\r\n/t/prog\r\n\x01\x02\xff\xfe\r\n", false,
                  "", "", 0, "Ungültige Portnummer"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpecialFile {
  const char* name;
  void (*make)(const std::string& path);
  // Looks at the kind, target or size of the file and never at its content: reading back the pipe
  // would block, and /dev/zero has no end.
  bool (*stillThere)(const std::string& path);
  QString error;
};

class SettingsLoadSpecialFileTest : public testing::ProgramTest,
                                    public ::testing::WithParamInterface<SpecialFile> {};

// Something in YARO.CFG's place that would block the start or fill the memory is refused like a
// file that may not be read: the error box, the fields keep their prompts, the window works.
TEST_P(SettingsLoadSpecialFileTest, IsRefusedLikeAnUnreadableFile) {
  SetPresentPorts({1, 2, 3, 4});
  // Has to be in place before Start(), during which the settings are loaded.
  GetParam().make(SettingsPath());
  script_.AnswerMessage();
  Start();
  EXPECT_TRUE(Main().isVisible());
  ASSERT_EQ(script_.messages.size(), 1u);
  EXPECT_EQ(script_.messages[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(script_.messages[0].text.contains(QString::fromStdString(SettingsPath()) +
                                                " kann nicht gelesen werden: " + GetParam().error))
      << script_.messages[0].text.toStdString();
  EXPECT_EQ(LogFilePathEdit().text(), kLogPrompt);
  EXPECT_EQ(LogbookProgramPathEdit().text(), kProgramPrompt);
  EXPECT_EQ(CheckedPort(), 0);
  EXPECT_TRUE(GetParam().stillThere(SettingsPath())) << "loading never writes";
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsLoadSpecialFileTest,
    ::testing::Values(SpecialFile{"NamedPipeWithoutWriter",
                                  [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
                                  [](const std::string& path) {
                                    // symlink_status does not follow links, so only a pipe at the
                                    // path itself counts.
                                    return std::filesystem::is_fifo(
                                        std::filesystem::symlink_status(path));
                                  },
                                  "Sie ist eine benannte Pipe, keine gewöhnliche Datei"},
                      SpecialFile{"LinkToADeviceWithoutEnd",
                                  [](const std::string& path) {
                                    std::filesystem::create_symlink("/dev/zero", path);
                                  },
                                  [](const std::string& path) {
                                    // The order matters: read_symlink throws for anything but a
                                    // link, so a replaced file gives false here instead of an
                                    // exception.
                                    return std::filesystem::is_symlink(path) &&
                                           std::filesystem::read_symlink(path) == "/dev/zero";
                                  },
                                  "Sie ist ein Gerät, keine gewöhnliche Datei"},
                      // Two gigabytes that cost no disk.
                      SpecialFile{"HugeSparseFile",
                                  [](const std::string& path) {
                                    // truncate does not create a file, so an empty one must exist
                                    // first.
                                    testing::WriteText(path, "");
                                    // 2LL << 30 is 2147483648 bytes, one more than a 32-bit int
                                    // can hold, hence the LL.
                                    EXPECT_EQ(::truncate(path.c_str(), 2LL << 30), 0);
                                  },
                                  [](const std::string& path) {
                                    return std::filesystem::file_size(path) == (2ULL << 30);
                                  },
                                  "Sie ist größer als 16 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

class SettingsSaveFaultTest : public testing::ProgramTest {};

TEST_F(SettingsSaveFaultTest, AFolderThatRefusesTheFileShowsTheErrorAndKeepsTheOldOne) {
  WriteSettings("alt.log\r\nalt\r\n2\r\n");
  Start();
  // Makes the window differ from the file, so that a save that got through would show in the
  // comparison at the end.
  LogFilePathEdit().setText("/t/2026.log");
  // Taken after the start and before the save, so that a difference later can only come from the
  // save.
  const std::vector<std::string> before = folder_.Names();
  ::chmod(folder_.path().c_str(), 0555);
  script_.AnswerMessage();
  {
    testing::PermissionOverrideGivenUp bound;
    // Checks the precondition: if the folder still accepted files, for instance for root, the save
    // would meet no fault at all.
    ASSERT_FALSE(testing::MayCreateIn(folder_.path().string()));
    // Leaving saves the settings first. The override must still be given up at this point, so the
    // call stays inside the block.
    MenuItem("exitAction").trigger();
  }
  ASSERT_EQ(script_.messages.size(), 1u);
  EXPECT_EQ(script_.messages[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(script_.messages[0].text.contains("Der Zugriff ist nicht erlaubt"))
      << script_.messages[0].text.toStdString();
  EXPECT_EQ(Ends(), 0) << "the program stays";
  EXPECT_TRUE(Main().isVisible());
  // Mode 0555 still allows reading and listing, so the file and the folder's names can be checked
  // without restoring it.
  EXPECT_EQ(Settings(), "alt.log\r\nalt\r\n2\r\n");
  EXPECT_EQ(folder_.Names(), before) << "no temporary file";
}

}  // namespace
}  // namespace yaro
