// Reading a file handed to the program: only as much as asked for, and only a regular file.
#include "files/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "texts/errors.h"

namespace yaro {
namespace {

using testing::TempFolder;

// Every row is read with the same limit of 100 bytes, so expectedBytes is the smaller of fileSize
// and 100, and longer is true only from 101 bytes on.
struct LengthCase {
  const char* name;
  std::size_t fileSize;
  std::size_t expectedBytes;
  bool longer;
};

class BoundedReadTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(BoundedReadTest, ReadsUpToTheLimitAndTellsALongerFile) {
  TempFolder folder;
  std::string text;
  // The letters run from a to z and start again at offset 26, so a result that begins at the wrong
  // byte differs from the text; a file of one repeated byte would hide that.
  for (std::size_t i = 0; i < GetParam().fileSize; ++i) {
    text.push_back(static_cast<char>('a' + i % 26));
  }
  testing::WriteText(folder.File("f"), text);
  const FileStart start = ReadRegularFile(folder.File("f"), 100);
  EXPECT_EQ(start.bytes.size(), GetParam().expectedBytes);
  // An empty file works here too: substr(0, 0) on an empty string is valid and gives an empty
  // string.
  EXPECT_EQ(std::string(start.bytes.begin(), start.bytes.end()),
            text.substr(0, GetParam().expectedBytes));
  EXPECT_EQ(start.longer, GetParam().longer);
}

// The rows of 100 and 101 bytes hold the boundary. Both give 100 bytes, and only longer tells them
// apart, so a file that fits exactly must not be reported as cut off.
INSTANTIATE_TEST_SUITE_P(Lengths, BoundedReadTest,
                         ::testing::Values(LengthCase{"Empty", 0, 0, false},
                                           LengthCase{"Shorter", 99, 99, false},
                                           LengthCase{"AtTheLimit", 100, 100, false},
                                           LengthCase{"OneByteMore", 101, 100, true},
                                           LengthCase{"MuchMore", 300000, 100, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file of two gigabytes that costs no disk: only the bytes asked for are read.
TEST(ReadRegularFile, AHugeSparseFileIsReadOnlyAsFarAsTheLimit) {
  TempFolder folder;
  const std::string path = folder.File("huge");
  testing::WriteText(path, "");
  // The file grows from nothing to 2147483648 bytes without any being written. The LL matters, as
  // 2 << 30 does not fit a 32-bit int. If the file could not grow, the checks below would mean
  // nothing, hence ASSERT.
  ASSERT_EQ(::truncate(path.c_str(), 2LL << 30), 0);
  const FileStart start = ReadRegularFile(path, 2051);
  // The unwritten part of a file reads as zeros, so 2051 zero bytes are what a correct read
  // returns.
  EXPECT_EQ(start.bytes, std::vector<std::uint8_t>(2051, 0));
  EXPECT_TRUE(start.longer);
}

struct RefusalCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table must capture nothing. The folder comes
  // as an argument because it exists only while a test runs; the function puts the obstacle there,
  // if one is needed.
  std::string (*make)(const TempFolder& folder);  // the path to read
  std::string reason;
};

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// Refused before a single byte is read: a named pipe without a writer would block the program,
// a device without end would fill its memory.
TEST_P(RefusalTest, NamesTheFileAndTheReason) {
  TempFolder folder;
  const std::string path = GetParam().make(folder);
  try {
    ReadRegularFile(path, 2051);
    // Reached only when the read threw nothing. An exception of another type is not caught below
    // and fails the test as well.
    ADD_FAILURE() << "read " << path;
  } catch (const FileAccessError& error) {
    EXPECT_EQ(error.what(),
              "Die Datei " + path + " kann nicht gelesen werden: " + GetParam().reason);
  }
}

// The whole message is compared, path included. The name of 256 letters is one longer than the 255
// bytes that common Linux file systems allow.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(RefusalCase{"Missing", [](const TempFolder& f) { return f.File("none"); },
                                  "Die Datei oder der Ordner ist nicht vorhanden"},
                      RefusalCase{"Folder", [](const TempFolder& f) { return f.path().string(); },
                                  "Sie ist ein Ordner, keine gewöhnliche Datei"},
                      RefusalCase{"NamedPipeWithoutWriter",
                                  [](const TempFolder& f) {
                                    ::mkfifo(f.File("pipe").c_str(), 0600);
                                    return f.File("pipe");
                                  },
                                  "Sie ist eine benannte Pipe, keine gewöhnliche Datei"},
                      RefusalCase{"LinkToADeviceWithoutEnd",
                                  [](const TempFolder& f) {
                                    // The link is followed for the kind of file, so the reason
                                    // speaks of a device, while the message still names the path
                                    // of the link.
                                    std::filesystem::create_symlink("/dev/zero", f.File("zero"));
                                    return f.File("zero");
                                  },
                                  "Sie ist ein Gerät, keine gewöhnliche Datei"},
                      RefusalCase{"InsideAFile",
                                  [](const TempFolder& f) {
                                    testing::WriteText(f.File("image.bin"), "");
                                    // A regular file stands where the path needs a folder. The
                                    // system reports that as ENOTDIR, not as a missing file, and
                                    // the reason differs accordingly.
                                    return f.File("image.bin/none");
                                  },
                                  "Ein Teil des Pfads ist kein Ordner"},
                      RefusalCase{"NameTooLong",
                                  [](const TempFolder& f) { return f.File(std::string(256, 'n')); },
                                  "Der Name oder der Pfad ist zu lang"},
                      RefusalCase{"LinkThatLoops",
                                  [](const TempFolder& f) {
                                    // A symbolic link may be made before its target exists, so it
                                    // can point to itself; following it ends with ELOOP.
                                    std::filesystem::create_symlink(f.File("loop"), f.File("loop"));
                                    return f.File("loop");
                                  },
                                  "Der Pfad enthält zu viele symbolische Verknüpfungen"},
                      // A regular file to stat, but reading it at its start fails.
                      RefusalCase{"ReadError",
                                  [](const TempFolder&) { return std::string("/proc/self/mem"); },
                                  "Es ist ein Ein-/Ausgabefehler aufgetreten"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
