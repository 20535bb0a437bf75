// A file whose bytes are handed on in pieces while it is written, as a whole logbook's UDDF file
// is: complete or not at all like any other, whether the disk fills up, the content fails, a
// signal ends the program between two pieces, or the file system can only write in place.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <stdexcept>

#include "files/atomic_file.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// Together 40 * 1000 = 40,000 bytes, from which the tests below work out where a disk fills up.
constexpr std::size_t kPieces = 40;
constexpr std::size_t kPieceBytes = 1000;

std::vector<std::uint8_t> Piece(std::size_t number) {
  // Filled with its own number, so a lost, doubled or swapped piece shows in the comparison. The
  // numbers stay distinct as long as there are at most 256 pieces.
  return std::vector<std::uint8_t>(kPieceBytes, static_cast<std::uint8_t>(number));
}

std::vector<std::uint8_t> AllPieces() {
  std::vector<std::uint8_t> bytes;
  for (std::size_t number = 0; number < kPieces; ++number) {
    const std::vector<std::uint8_t> piece = Piece(number);
    bytes.insert(bytes.end(), piece.begin(), piece.end());
  }
  return bytes;
}

// The pieces one after the other; before piece number `before`, what is given is done first.
FileContent Pieces(std::size_t before = kPieces, std::function<void()> meanwhile = {}) {
  // Each call starts again at piece 0, which matters where the same content is written a second
  // time.
  return [before, meanwhile](const FileBytesSink& sink) {
    for (std::size_t number = 0; number < kPieces; ++number) {
      // With the default for before this is never true, as number stops at kPieces - 1. The empty
      // function is then not called, which would throw.
      if (number == before) {
        meanwhile();
      }
      sink(Piece(number));
    }
  };
}

// A disk with room for that many bytes in all.
FileWriteFunction DiskWithRoomFor(std::size_t room) {
  // Shared, because copies of the returned function must draw on the same room.
  auto left = std::make_shared<std::size_t>(room);
  return [left](int descriptor, const std::uint8_t* bytes, std::size_t count) -> std::ptrdiff_t {
    if (*left == 0) {
      errno = ENOSPC;
      return -1;
    }
    // Writes what still fits and reports the shorter count, as a real disk may; the error follows
    // on the next call. Room is used up for good, even if the file is deleted later.
    const ssize_t n = ::write(descriptor, bytes, std::min(count, *left));
    *left -= n > 0 ? static_cast<std::size_t>(n) : 0;
    return n;
  };
}

FileCalls OnADiskWithRoomFor(std::size_t room) {
  FileCalls calls = SystemFileCalls();
  calls.write = DiskWithRoomFor(room);
  return calls;
}

FileCalls WithoutLinks() {
  FileCalls calls = SystemFileCalls();
  // Fails both ways of giving a finished file its name without replacing another.
  const FileLinkFunction unsupported = [](const char*, const char*) {
    errno = ENOTSUP;
    return -1;
  };
  calls.renameWithoutReplacing = unsupported;
  calls.link = unsupported;
  return calls;
}

TEST(WriteFileAtomicallyInPieces, WritesEveryPieceInItsOrder) {
  TempFolder folder;
  WriteFileAtomically(folder.File("dives.uddf"), Pieces(), ExistingFile::Keep);
  EXPECT_EQ(ReadBytes(folder.File("dives.uddf")), AllPieces());
  // The one name in the folder also shows that no temporary file is left.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"dives.uddf"});
}

TEST(WriteFileAtomicallyInPieces, AFullDiskInTheMiddleLeavesNothing) {
  TempFolder folder;
  std::size_t piecesAsked = 0;
  const FileContent content = [&](const FileBytesSink& sink) {
    // Counted after sink returns, so the piece during which the disk fills up is not included.
    for (std::size_t number = 0; number < kPieces; ++number, ++piecesAsked) {
      sink(Piece(number));
    }
  };
  // Room for 20,017 bytes: pieces 0 to 19 fit, piece 20 gets 17 bytes in and then fails, which
  // leaves the count at 20.
  EXPECT_THROW(WriteFileAtomically(folder.File("dives.uddf"), content, ExistingFile::Keep,
                                   OnADiskWithRoomFor(kPieces * kPieceBytes / 2 + 17)),
               FileAccessError);
  EXPECT_TRUE(folder.Names().empty());
  EXPECT_EQ(piecesAsked, kPieces / 2) << "no piece is made after the disk is full";
}

TEST(WriteFileAtomicallyInPieces, AFailingContentPassesOnAndLeavesNothing) {
  TempFolder folder;
  testing::WriteText(folder.File("dives.uddf"), "older");
  // Throws after 20 pieces have been handed on, so there is half a file to clear away.
  const FileContent failing = Pieces(kPieces / 2, [] { throw std::runtime_error("no bzip2"); });
  // Tried with a new name and a taken one in both modes; the older file must keep its text even
  // under Replace.
  for (const ExistingFile existing : {ExistingFile::Keep, ExistingFile::Replace}) {
    EXPECT_THROW(WriteFileAtomically(folder.File("new.uddf"), failing, existing),
                 std::runtime_error);
    EXPECT_THROW(WriteFileAtomically(folder.File("dives.uddf"), failing, existing),
                 std::runtime_error);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"dives.uddf"});
    EXPECT_EQ(testing::ReadText(folder.File("dives.uddf")), "older");
  }
}

TEST(WriteFileAtomicallyInPieces, WithoutLinksTheContentIsWrittenAgainInPlace) {
  TempFolder folder;
  WriteFileAtomically(folder.File("dives.uddf"), Pieces(), ExistingFile::Keep, WithoutLinks());
  EXPECT_EQ(ReadBytes(folder.File("dives.uddf")), AllPieces());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"dives.uddf"});
}

TEST(WriteFileAtomicallyInPieces, WithoutLinksAFullDiskLeavesNothing) {
  TempFolder folder;
  EXPECT_THROW(WriteFileAtomically(folder.File("dives.uddf"), Pieces(), ExistingFile::Keep,
                                   [] {
                                     FileCalls calls = WithoutLinks();
                                     // Room for 60,000 bytes: the first writing takes 40,000, and
                                     // the second, in place, runs out after 20,000. What has to
                                     // vanish then is the unfinished file under its final name.
                                     calls.write = DiskWithRoomFor(kPieces * kPieceBytes * 3 / 2);
                                     return calls;
                                   }()),
               FileAccessError);
  EXPECT_TRUE(folder.Names().empty());
}

TEST(WriteFileAtomicallyInPieces, ASignalBetweenTwoPiecesLeavesNoTemporaryFile) {
  TempFolder folder;
  const std::string path = folder.File("dives.uddf");
  // A child process takes the signal, so the test program itself lives on to look at the folder.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The default action is set first, as a child inherits an ignored signal and would then not
    // die of it. Should it survive anyway, _exit ends it without running the parent's cleanup, and
    // the check of the status fails.
    std::signal(SIGTERM, SIG_DFL);
    WriteFileAtomically(path, Pieces(kPieces / 2, [] { std::raise(SIGTERM); }), ExistingFile::Keep);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  // Looked at after waitpid, when the child can no longer change the folder.
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace yaro
