// A logbook on a FAT file system through FUSE, as on a USB stick: no rename that refuses to
// replace, no hard links. The image is made with mkfs.fat and mounted with fusefat; a machine
// without FUSE or without the two programs skips and says why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "files/atomic_file.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

constexpr long kFuseMagic = 0x65735546;

const std::vector<std::uint8_t> kBytes(5000, 0xC3);

// The program's full path: sought in PATH, and in the folders of root's programs, which a test
// run need not have in its PATH.
std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(std::string(path != nullptr ? path : "") + ":/usr/sbin:/sbin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = folder + "/" + name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::nullopt;
}

bool IsFuseMount(const std::string& folder) {
  struct statfs info {};
  return ::statfs(folder.c_str(), &info) == 0 && info.f_type == kFuseMagic;
}

class FatThroughFuseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) {
      GTEST_SKIP() << "FUSE does not work on this machine: /dev/fuse cannot be opened";
    }
    ::close(fuse);
    mkfs_ = FindProgram("mkfs.fat");
    fusefat_ = FindProgram("fusefat");
    fusermount_ = FindProgram("fusermount");
    if (!mkfs_ || !fusefat_ || !fusermount_) {
      GTEST_SKIP() << "mkfs.fat, fusefat or fusermount is not installed "
                      "(Debian: apt-get install dosfstools fusefat)";
    }
    const testing::ProcessResult made =
        testing::ChildProcess(*mkfs_, {"-C", image_, "4096"}).Finish();
    ASSERT_EQ(made.exitCode, 0) << made.err;
    std::filesystem::create_directory(stick_);
    if (const std::string refused = Mount(); !refused.empty()) {
      GTEST_SKIP() << "fusefat cannot mount a FAT image here: " << refused;
    }
  }

  void TearDown() override {
    if (IsFuseMount(stick_)) {
      Unmount();
    }
  }

  // Empty once the image is mounted, else what fusefat said.
  std::string Mount() {
    const testing::ProcessResult mounted =
        testing::ChildProcess(*fusefat_, {"-o", "rw+", image_, stick_}).Finish();
    if (mounted.exitCode == 0 && IsFuseMount(stick_)) {
      return "";
    }
    return mounted.err.empty() ? "exit " + std::to_string(mounted.exitCode) : mounted.err;
  }

  void Unmount() {
    const testing::ProcessResult unmounted =
        testing::ChildProcess(*fusermount_, {"-u", stick_}).Finish();
    ASSERT_EQ(unmounted.exitCode, 0) << unmounted.err;
  }

  std::vector<std::string> NamesOnTheStick() const {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(stick_)) {
      names.push_back(item.path().filename().string());
    }
    return names;
  }

  TempFolder folder_;
  const std::string image_ = folder_.File("stick.img");
  const std::string stick_ = folder_.File("stick");
  std::optional<std::string> mkfs_;
  std::optional<std::string> fusefat_;
  std::optional<std::string> fusermount_;
};

TEST_F(FatThroughFuseTest, ALogbookIsWrittenWholeOntoTheImage) {
  const std::string path = stick_ + "/trip.log";
  WriteFileAtomically(path, kBytes, ExistingFile::Keep);
  EXPECT_EQ(NamesOnTheStick(), std::vector<std::string>{"trip.log"}) << "no temporary file";

  Unmount();
  ASSERT_EQ(Mount(), "");
  EXPECT_EQ(ReadBytes(path), kBytes) << "on the image, not only in the driver's memory";
  EXPECT_EQ(NamesOnTheStick(), std::vector<std::string>{"trip.log"});
}

TEST_F(FatThroughFuseTest, AnExistingLogbookStaysAsItWas) {
  const std::string path = stick_ + "/trip.log";
  testing::WriteText(path, "last year's dives");
  EXPECT_THROW(WriteFileAtomically(path, kBytes, ExistingFile::Keep), FileExistsError);
  EXPECT_EQ(testing::ReadText(path), "last year's dives");
  EXPECT_EQ(NamesOnTheStick(), std::vector<std::string>{"trip.log"}) << "no temporary file";
}

// The settings are replaced by a plain rename, which FAT has.
TEST_F(FatThroughFuseTest, TheSettingsAreReplacedWhole) {
  const std::string path = stick_ + "/YARO.CFG";
  testing::WriteText(path, "alt.log\r\nalt\r\n2\r\n");
  WriteFileAtomically(path, kBytes, ExistingFile::Replace);
  EXPECT_EQ(ReadBytes(path), kBytes);
  EXPECT_EQ(NamesOnTheStick(), std::vector<std::string>{"YARO.CFG"}) << "no temporary file";
}

}  // namespace
}  // namespace yaro
