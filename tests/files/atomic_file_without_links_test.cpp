// A file system that can link a file into place neither by a rename that does not replace nor by
// a hard link (FAT through FUSE, some network file systems): the file is written in place, still
// never over another one, and a failure leaves nothing. The two calls are made to fail as such a
// file system fails them; the disk and the folder are real.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "files/atomic_file.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

const std::vector<std::uint8_t> kBytes(3000, 0x5A);

FileLinkFunction Refused(int error) {
  return [error](const char*, const char*) {
    errno = error;
    return -1;
  };
}

FileCalls WithoutLinks(int renameError, int linkError) {
  FileCalls calls = SystemFileCalls();
  calls.renameWithoutReplacing = Refused(renameError);
  calls.link = Refused(linkError);
  return calls;
}

// A disk with room for that many bytes in all: the temporary file's and those written after it.
FileWriteFunction DiskWithRoomFor(std::size_t room) {
  auto left = std::make_shared<std::size_t>(room);
  return [left](int descriptor, const std::uint8_t* bytes, std::size_t count) -> std::ptrdiff_t {
    if (*left == 0) {
      errno = ENOSPC;
      return -1;
    }
    const ssize_t n = ::write(descriptor, bytes, std::min(count, *left));
    if (n > 0) {
      *left -= static_cast<std::size_t>(n);
    }
    return n;
  };
}

struct NoLinking {
  const char* name;
  int renameError;
  int linkError;
};

class WithoutLinksTest : public ::testing::TestWithParam<NoLinking> {};

TEST_P(WithoutLinksTest, WritesTheFileInPlace) {
  TempFolder folder;
  const std::string path = folder.File("trip.log");
  WriteFileAtomically(path, kBytes, ExistingFile::Keep,
                      WithoutLinks(GetParam().renameError, GetParam().linkError));
  EXPECT_EQ(ReadBytes(path), kBytes);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"trip.log"}) << "no temporary file";
}

TEST_P(WithoutLinksTest, NeverReplacesAFileAtThePath) {
  TempFolder folder;
  const std::string path = folder.File("trip.log");
  testing::WriteText(path, "last year's dives");
  EXPECT_THROW(WriteFileAtomically(path, kBytes, ExistingFile::Keep,
                                   WithoutLinks(GetParam().renameError, GetParam().linkError)),
               FileExistsError);
  EXPECT_EQ(testing::ReadText(path), "last year's dives");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"trip.log"}) << "no temporary file";
}

INSTANTIATE_TEST_SUITE_P(FileSystems, WithoutLinksTest,
                         ::testing::Values(NoLinking{"FatThroughFuse", EINVAL, EPERM},
                                           NoLinking{"NetworkFileSystem", EINVAL, EOPNOTSUPP},
                                           NoLinking{"RenameNotSupported", ENOTSUP, EINVAL},
                                           NoLinking{"KernelWithoutEither", ENOSYS, ENOSYS},
                                           NoLinking{"WebAssemblyMemory", ENOSYS, EMLINK}),
                         [](const auto& info) { return std::string(info.param.name); });

// What goes wrong once the file is to be written in place, or a refusal that is no lack of a way.
struct InPlaceFault {
  const char* name;
  FileCalls calls;
  std::string (*message)(const std::string& path);
  const char* leftAtThePath;  // another program's file, or nothing
};

class InPlaceFaultTest : public ::testing::TestWithParam<InPlaceFault> {};

TEST_P(InPlaceFaultTest, LeavesNothingOfTheNewFile) {
  TempFolder folder;
  const std::string path = folder.File("trip.log");
  std::string message;
  try {
    WriteFileAtomically(path, kBytes, ExistingFile::Keep, GetParam().calls);
    ADD_FAILURE() << "wrote " << path;
  } catch (const FileAccessError& error) {
    message = error.what();
  }
  EXPECT_EQ(message, GetParam().message(path));
  if (GetParam().leftAtThePath == nullptr) {
    EXPECT_TRUE(folder.Names().empty()) << "no temporary file, no part of the new one";
  } else {
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"trip.log"}) << "no temporary file";
    EXPECT_EQ(testing::ReadText(path), GetParam().leftAtThePath);
  }
}

FileCalls WithoutLinksOnADiskWithRoomFor(std::size_t room) {
  FileCalls calls = WithoutLinks(EINVAL, EPERM);
  calls.write = DiskWithRoomFor(room);
  return calls;
}

// Another program puts its file at the path after the link was refused.
FileCalls AFileAppearsWhenTheLinkIsRefused() {
  FileCalls calls = WithoutLinks(EINVAL, EPERM);
  calls.link = [](const char*, const char* to) {
    testing::WriteText(to, "someone else's logbook");
    errno = EPERM;
    return -1;
  };
  return calls;
}

// A rename that is refused, not unsupported: no other way is tried.
FileCalls RenameRefused(int error) {
  FileCalls calls = SystemFileCalls();
  calls.renameWithoutReplacing = Refused(error);
  return calls;
}

FileCalls LinkRefused(int error) {
  return WithoutLinks(EINVAL, error);
}

std::string DiskFull(const std::string& path) {
  return "Fehler beim Schreiben der Datei " + path + ": Der Datenträger ist voll";
}

std::string AccessDenied(const std::string& path) {
  return "Die Datei " + path + " kann nicht abgelegt werden: Der Zugriff ist nicht erlaubt";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InPlaceFaultTest,
    ::testing::Values(
        InPlaceFault{"DiskFullAtItsFirstByte", WithoutLinksOnADiskWithRoomFor(kBytes.size()),
                     DiskFull, nullptr},
        InPlaceFault{"DiskFullHalfWay", WithoutLinksOnADiskWithRoomFor(kBytes.size() * 3 / 2),
                     DiskFull, nullptr},
        InPlaceFault{"DiskFullBeforeItsLastByte",
                     WithoutLinksOnADiskWithRoomFor(kBytes.size() * 2 - 1), DiskFull, nullptr},
        InPlaceFault{"AFileAppearsAtThePath", AFileAppearsWhenTheLinkIsRefused(),
                     [](const std::string&) { return std::string("Fehler: Datei existiert!"); },
                     "someone else's logbook"},
        InPlaceFault{"RenameRefusedNotUnsupported", RenameRefused(EPERM), AccessDenied, nullptr},
        InPlaceFault{"LinkRefusedForWantOfRoom", LinkRefused(ENOSPC),
                     [](const std::string& path) {
                       return "Die Datei " + path +
                              " kann nicht abgelegt werden: Der Datenträger ist voll";
                     },
                     nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
