// The logbook file under faults of its folder and of the disk, on real files: what the writer
// reports, and afterwards no file or the whole file at the path, a file that was there unchanged,
// and no temporary file left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "export/logbook_file.h"
#include "file_output/file_system_sink.h"
#include "files/atomic_file.h"
#include "sample_image.h"
#include "support/child_process.h"
#include "support/fault_injection.h"
#include "support/sample_transfer.h"
#include "support/temp_folder.h"
#include "transfer/transfer_sequence.h"

namespace yaro {
namespace {

using testing::SampleImage;

using testing::ReadBytes;
using testing::TempFolder;

// A fixed time in place of the clock, so that every run unpacks the same dives: 3 May 2026,
// 12:18:00. The zero between month and day is not part of the date.
constexpr LocalDateTime kTransferTime{2026, 5, 0, 3, 12, 18, 0, 0};

// The eight dives of the sample image, ready to be written.
UnpackedTransfer SampleDives() {
  return UnpackTransfer(SampleImage(), kTransferTime);
}

// The diver accepts the list as it is; the file goes to the disk.
class AcceptingReview final : public DiveListReview {
 public:
  DiveListResult ShowDiveList(UnpackedTransfer&) override { return DiveListResult::Accepted; }
};

// A directory lists its names in no promised order, so a listing before and one after the write
// can be compared for equality only once both are sorted.
std::vector<std::string> SortedNames(const TempFolder& folder) {
  std::vector<std::string> names = folder.Names();
  std::sort(names.begin(), names.end());
  return names;
}

// Files the writer cannot create: FileNotCreated for the desktop's "Fehler bei Dateizugriff !",
// and the folder as it was.
struct CreateFault {
  const char* name;
  // Relative to the temporary folder. It may lead through a subfolder, which exists only if
  // arrange creates it.
  std::string logName;
  std::function<void(const TempFolder&)> arrange;
  bool bindRoot;  // the folder's permission bits bind the test even as root
};

class LogbookCreateFaultTest : public ::testing::TestWithParam<CreateFault> {};

// Runs the whole sequence from image to file with a real sink, so the fault has to travel from the
// file system through FileSystemSink into the outcome. Nothing is thrown to the caller: the error
// arrives as an end and a reason.
TEST_P(LogbookCreateFaultTest, IsFileNotCreatedAndLeavesTheFolderAsItWas) {
  TempFolder folder;
  GetParam().arrange(folder);
  // Taken after arrange, so the folders that belong to the case count as being there before the
  // write.
  const std::vector<std::string> before = SortedNames(folder);
  const std::string path = folder.File(GetParam().logName);
  TransferOutcome outcome;
  {
    // Empty unless the case asks for it. Its life ends with the inner block, after the sequence
    // has run and before the folder is listed and checked.
    std::optional<testing::PermissionOverrideGivenUp> bound;
    if (GetParam().bindRoot) {
      bound.emplace();
      // The precondition of the case: if a file could still be created in the folder, the sequence
      // would succeed and the test would say nothing about permissions. The assertion ends the
      // test here in that case.
      ASSERT_FALSE(testing::MayCreateIn(folder.File("locked")));
    }
    AcceptingReview review;
    FileSystemSink sink;
    outcome = RunTransferSequence(SampleImage(), kTransferTime, {path, ""}, review, sink);
  }
  EXPECT_EQ(outcome.end, TransferEnd::FileNotCreated);
  // The reason has to name the full path. The rest of its wording is left open here.
  EXPECT_NE(outcome.reason.find(path), std::string::npos) << outcome.reason;
  EXPECT_EQ(SortedNames(folder), before);
  // In the case FolderAtThePath a folder does stand at the path, so this also relies on FileExists
  // answering false for a folder.
  EXPECT_FALSE(FileExists(path));
}

// Three ways for creation to fail: the parent folder is missing, the parent has no write bit (0555
// still lets everyone enter and list it), or a folder already has the name of the file.
INSTANTIATE_TEST_SUITE_P(Cases, LogbookCreateFaultTest,
                         ::testing::Values(CreateFault{"MissingFolder", "missing/trip.log",
                                                       [](const TempFolder&) {}, false},
                                           CreateFault{"ReadOnlyFolder", "locked/trip.log",
                                                       [](const TempFolder& f) {
                                                         std::filesystem::create_directory(
                                                             f.File("locked"));
                                                         ::chmod(f.File("locked").c_str(), 0555);
                                                       },
                                                       true},
                                           CreateFault{"FolderAtThePath", "trip.log",
                                                       [](const TempFolder& f) {
                                                         std::filesystem::create_directory(
                                                             f.File("trip.log"));
                                                       },
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A disk that takes room more bytes and then reports itself full, as the system's write does.
FileWriteFunction DiskFullAfter(std::size_t room) {
  // A std::function may be copied, and a count held by value would then start afresh in each copy.
  // Through the shared pointer all copies fill the same disk.
  auto taken = std::make_shared<std::size_t>(0);
  return [room, taken](int descriptor, const std::uint8_t* bytes,
                       std::size_t count) -> std::ptrdiff_t {
    if (*taken >= room) {
      errno = ENOSPC;
      return -1;
    }
    // The call that reaches the limit is a short write, not an error. With room 12 and 1000 bytes
    // offered, 12 are written and 12 is returned, and the next call fails with ENOSPC. A writer
    // that took the short count for success would leave a truncated file.
    const ssize_t n = ::write(descriptor, bytes, std::min(count, room - *taken));
    *taken += n > 0 ? static_cast<std::size_t>(n) : 0;
    return n;
  };
}

// One byte per call, every other call interrupted by a signal.
FileWriteFunction SlowDisk() {
  auto calls = std::make_shared<int>(0);
  return [calls](int descriptor, const std::uint8_t* bytes, std::size_t) -> std::ptrdiff_t {
    // Calls 1, 3, 5 and so on write a byte, and calls 2, 4, 6 fail with EINTR before anything is
    // written. The writer has to repeat an interrupted call with the same bytes and move on by the
    // returned count, or the file would differ from its input.
    if (++*calls % 2 == 0) {
      errno = EINTR;
      return -1;
    }
    return ::write(descriptor, bytes, 1);
  };
}

// Another program puts something at the path while the file is being written.
FileWriteFunction AppearsMeanwhile(const std::string& path, bool folder) {
  return [path, folder](int descriptor, const std::uint8_t* bytes, std::size_t count) {
    // The function runs once for each write, so both branches bear repetition: create_directories
    // accepts a folder that exists, and the text is written only while nothing is at the path.
    if (folder) {
      std::filesystem::create_directories(path);
    } else if (!std::filesystem::exists(path)) {
      testing::WriteText(path, "someone else's logbook");
    }
    // The write itself succeeds, since the descriptor belongs to the writer's own file. The
    // conflict comes to light only when that file is to take its place at the path.
    return ::write(descriptor, bytes, count);
  };
}

enum class Thrown { Nothing, AccessError, CreateError, ExistsError };

struct WriteFault {
  const char* name;
  // Builds the disk once the path and the size are known: the AppearsMeanwhile cases need the
  // path, and the DiskFullAt cases may place their fault relative to the size.
  std::function<FileWriteFunction(const std::string& path, std::size_t fileSize)> disk;
  Thrown thrown;
  std::function<std::string(const std::string& path)> message;
  // What stands at the path after the attempt, which also decides whether the folder has to be
  // empty or to hold exactly one name.
  enum { NoFile, WholeFile, OtherFile, OtherFolder } atThePath;
};

class LogbookWriteFaultTest : public ::testing::TestWithParam<WriteFault> {};

// The bytes the writer hands to WriteFileAtomically, through a disk that misbehaves.
TEST_P(LogbookWriteFaultTest, ReportsAndLeavesNoPartOfTheFile) {
  const WriteFault& fault = GetParam();
  TempFolder folder;
  const std::string path = folder.File("trip.log");
  const UnpackedTransfer transfer = SampleDives();
  const std::vector<std::uint8_t> bytes = LogbookFileBytes(DecodeTransfer(transfer));
  // Keeps the fault positions apart: bytes 12 and 13, the middle and the last byte are different
  // places only in a file of some length.
  ASSERT_GT(bytes.size(), 1000u) << "eight dives with their profiles";

  Thrown thrown = Thrown::Nothing;
  std::string message;
  try {
    // Keep means that a file found at the path stays as it is and the write ends in an error, as
    // the case FileAppearsBeforeTheMove expects.
    WriteFileAtomically(path, bytes, ExistingFile::Keep, fault.disk(path, bytes.size()));
  } catch (const FileExistsError& error) {
    thrown = Thrown::ExistsError;
    message = error.what();
  } catch (const FileCreateError& error) {
    thrown = Thrown::CreateError;
    message = error.what();
  } catch (const FileAccessError& error) {
    thrown = Thrown::AccessError;
    message = error.what();
  }
  EXPECT_EQ(thrown, fault.thrown);
  EXPECT_EQ(message, fault.message(path));
  // Compares the complete listing, so a leftover temporary file fails the test under whatever name
  // it has.
  EXPECT_EQ(folder.Names(), fault.atThePath == WriteFault::NoFile
                                ? std::vector<std::string>{}
                                : std::vector<std::string>{"trip.log"})
      << "no temporary file is left behind";
  switch (fault.atThePath) {
    case WriteFault::NoFile:
      break;
    case WriteFault::WholeFile:
      EXPECT_EQ(ReadBytes(path), bytes);
      break;
    case WriteFault::OtherFile:
      EXPECT_EQ(testing::ReadText(path), "someone else's logbook");
      break;
    case WriteFault::OtherFolder:
      // Still empty, so the finished file was not moved into the folder that took its place.
      EXPECT_TRUE(std::filesystem::is_empty(path));
      break;
  }
}

std::string DiskFullMessage(const std::string& path) {
  return "Fehler beim Schreiben der Datei " + path + ": Der Datenträger ist voll";
}

std::string NoMessage(const std::string&) {
  return "";
}

// All these cases share error, message and an empty folder, and differ only in how many bytes fit.
// The room is worked out from the file size, so size - 1 lets everything but the last byte
// through.
WriteFault DiskFullAt(const char* name, std::function<std::size_t(std::size_t)> room) {
  return {name, [room](const std::string&, std::size_t size) { return DiskFullAfter(room(size)); },
          Thrown::AccessError, DiskFullMessage, WriteFault::NoFile};
}

// The full disk is tried at the start, at byte 12 between header and records, one byte into the
// first record, half way and one byte before the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogbookWriteFaultTest,
    ::testing::Values(
        DiskFullAt("DiskFullAtTheFirstByte", [](std::size_t) { return 0; }),
        DiskFullAt("DiskFullAfterTheHeader", [](std::size_t) { return 12; }),
        DiskFullAt("DiskFullInTheFirstRecord", [](std::size_t) { return 13; }),
        DiskFullAt("DiskFullHalfWay", [](std::size_t size) { return size / 2; }),
        DiskFullAt("DiskFullBeforeTheLastByte", [](std::size_t size) { return size - 1; }),
        WriteFault{"DiskTakesNothing",
                   [](const std::string&, std::size_t) {
                     // A write that returns 0 sets no errno and makes no progress. The writer has
                     // to end with an input/output error here, because repeating the call would
                     // loop for ever.
                     return
                         [](int, const std::uint8_t*, std::size_t) -> std::ptrdiff_t { return 0; };
                   },
                   Thrown::AccessError,
                   [](const std::string& path) {
                     return "Fehler beim Schreiben der Datei " + path +
                            ": Es ist ein Ein-/Ausgabefehler aufgetreten";
                   },
                   WriteFault::NoFile},
        WriteFault{"SlowInterruptedDisk",
                   [](const std::string&, std::size_t) { return SlowDisk(); }, Thrown::Nothing,
                   NoMessage, WriteFault::WholeFile},
        WriteFault{
            "FileAppearsBeforeTheMove",
            [](const std::string& path, std::size_t) { return AppearsMeanwhile(path, false); },
            Thrown::ExistsError,
            [](const std::string&) { return std::string("Fehler: Datei existiert!"); },
            WriteFault::OtherFile},
        WriteFault{
            "FolderAppearsBeforeTheMove",
            [](const std::string& path, std::size_t) { return AppearsMeanwhile(path, true); },
            Thrown::CreateError,
            [](const std::string& path) {
              return "Die Datei " + path +
                     " kann nicht angelegt werden: Ein Ordner steht an ihrer Stelle";
            },
            WriteFault::OtherFolder}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
