// A signal that ends the program while a file is being written: the half-written temporary file
// goes with it, and what was at the path before stays whole; a complete one is given its name
// where the caller asks for it. Each case runs in a forked child whose file calls raise the
// signal themselves, so that the signal falls at the same step every time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "files/atomic_file.h"
#include "support/child_process.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::TempFolder;

const std::vector<std::uint8_t> kBytes(5000, 0xA5);

// The wait status of a child that writes the file at path and raises signal after the first
// byte; what happened to the signal before is set by prepare.
int WriteInAChild(const std::string& path, ExistingFile existing, int signal,
                  void (*prepare)(int signal)) {
  return testing::StatusOfAForkedChild([&] {
    prepare(signal);
    WriteFileAtomically(path, kBytes, existing,
                        [signal](int descriptor, const std::uint8_t* bytes, std::size_t) {
                          const ssize_t written = ::write(descriptor, bytes, 1);
                          std::raise(signal);
                          return written;
                        });
  });
}

void AsTheShellLeavesIt(int signal) {
  std::signal(signal, SIG_DFL);
}

void Ignored(int signal) {
  std::signal(signal, SIG_IGN);
}

struct SignalCase {
  const char* name;
  int signal;
  ExistingFile existing;  // Replace: an older file is at the path
};

class SignalWhileWritingTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalWhileWritingTest, EndsTheProgramAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const std::string path = folder.File("trip.log");
  const bool replacing = GetParam().existing == ExistingFile::Replace;
  if (replacing) {
    testing::WriteText(path, "older");
  }
  const std::vector<std::string> before = folder.Names();

  const int status =
      WriteInAChild(path, GetParam().existing, GetParam().signal, AsTheShellLeavesIt);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the signal still ends the program";
  EXPECT_EQ(WTERMSIG(status), GetParam().signal);
  EXPECT_EQ(folder.Names(), before) << "no temporary file";
  if (replacing) {
    EXPECT_EQ(testing::ReadBytes(path), (std::vector<std::uint8_t>{'o', 'l', 'd', 'e', 'r'}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignalWhileWritingTest,
    ::testing::Values(SignalCase{"CtrlCWhileWritingALogbook", SIGINT, ExistingFile::Keep},
                      SignalCase{"SigtermWhileWritingALogbook", SIGTERM, ExistingFile::Keep},
                      SignalCase{"HangUpWhileWritingALogbook", SIGHUP, ExistingFile::Keep},
                      SignalCase{"SigtermWhileReplacingTheSettings", SIGTERM,
                                 ExistingFile::Replace},
                      SignalCase{"HangUpWhileReplacingTheSettings", SIGHUP, ExistingFile::Replace},
                      SignalCase{"QuitFromTheKeyboard", SIGQUIT, ExistingFile::Keep},
                      SignalCase{"FirstUserSignal", SIGUSR1, ExistingFile::Keep},
                      SignalCase{"SecondUserSignal", SIGUSR2, ExistingFile::Replace},
                      SignalCase{"Alarm", SIGALRM, ExistingFile::Keep},
                      SignalCase{"BrokenPipe", SIGPIPE, ExistingFile::Keep},
                      SignalCase{"CpuTimeLimit", SIGXCPU, ExistingFile::Keep},
                      SignalCase{"VirtualTimer", SIGVTALRM, ExistingFile::Keep},
                      SignalCase{"ProfilingTimer", SIGPROF, ExistingFile::Keep},
                      SignalCase{"InputPossible", SIGIO, ExistingFile::Keep},
                      SignalCase{"PowerFailure", SIGPWR, ExistingFile::Replace},
                      SignalCase{"StackFault", SIGSTKFLT, ExistingFile::Keep},
                      SignalCase{"FirstRealTimeSignal", SIGRTMIN, ExistingFile::Keep},
                      SignalCase{"LastRealTimeSignal", SIGRTMAX, ExistingFile::Replace}),
    [](const auto& info) { return std::string(info.param.name); });

// Started with nohup, the program is meant to outlive the terminal: the write goes on.
TEST(SignalWhileWriting, AnIgnoredHangUpStaysIgnoredAndTheFileIsWritten) {
  TempFolder folder;
  const std::string path = folder.File("trip.log");
  const int status = WriteInAChild(path, ExistingFile::Keep, SIGHUP, Ignored);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(testing::ReadBytes(path), kBytes);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"trip.log"});
}

// Where the file system cannot link, the file itself is written at the path: a signal then
// takes it away, as it takes the temporary file.
TEST(SignalWhileWriting, RemovesAFileWrittenInPlace) {
  TempFolder folder;
  const std::string path = folder.File("trip.log");
  const int status = testing::StatusOfAForkedChild([&] {
    std::signal(SIGTERM, SIG_DFL);
    FileCalls calls = SystemFileCalls();
    calls.renameWithoutReplacing = [](const char*, const char*) {
      errno = EINVAL;
      return -1;
    };
    calls.link = [](const char*, const char*) {
      errno = EPERM;
      return -1;
    };
    std::size_t written = 0;  // the temporary file's bytes at once, then one at a time
    calls.write = [&written](int descriptor, const std::uint8_t* bytes, std::size_t count) {
      const ssize_t n = ::write(descriptor, bytes, written < kBytes.size() ? count : 1);
      written += static_cast<std::size_t>(n);
      if (written > kBytes.size()) {
        std::raise(SIGTERM);
      }
      return n;
    };
    WriteFileAtomically(path, kBytes, ExistingFile::Keep, calls);
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "the signal still ends the program";
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_TRUE(folder.Names().empty()) << "neither the temporary file nor a part of the new one";
}

// Where the write stops for the signal: within the bytes, once they are all written but before
// they are synced, or once synced, before the file is linked into place.
enum class SignalAt { TheFirstByte, TheSync, TheLink };

// The system's calls, with SIGTERM raised at that point (the sync and link calls count from 1).
FileCalls SigtermAt(SignalAt at, int syncCall = 1) {
  FileCalls calls = SystemFileCalls();
  if (at == SignalAt::TheFirstByte) {
    calls.write = [](int descriptor, const std::uint8_t* bytes, std::size_t) {
      const ssize_t written = ::write(descriptor, bytes, 1);
      std::raise(SIGTERM);
      return written;
    };
  } else if (at == SignalAt::TheSync) {
    calls.sync = [syncCall, calls = 0](int descriptor) mutable {
      if (++calls == syncCall) {
        std::raise(SIGTERM);
      }
      return ::fsync(descriptor);
    };
  } else {
    calls.renameWithoutReplacing = [](const char* from, const char* to) {
      std::raise(SIGTERM);
      return SystemFileCalls().renameWithoutReplacing(from, to);
    };
  }
  return calls;
}

struct CompleteFileCase {
  const char* name;
  OnSignal onSignal;
  SignalAt at;
  bool placed;  // the whole file at the path afterwards; otherwise nothing is left
};

class CompleteFileOnSignalTest : public ::testing::TestWithParam<CompleteFileCase> {};

// A received image may be the only copy: once complete, the signal gives it its name. A logbook
// is made again from the image, so it goes, complete or not.
TEST_P(CompleteFileOnSignalTest, IsPlacedOnlyWhenCompleteAndAskedFor) {
  const CompleteFileCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder.File("2026-12-25_16-01-31.bin");
  const int status = testing::StatusOfAForkedChild([&] {
    std::signal(SIGTERM, SIG_DFL);
    WriteFileAtomically(path, kBytes, ExistingFile::Keep, c.onSignal, SigtermAt(c.at));
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "the signal still ends the program";
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  if (c.placed) {
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"2026-12-25_16-01-31.bin"});
    EXPECT_EQ(testing::ReadBytes(path), kBytes);
  } else {
    EXPECT_TRUE(folder.Names().empty()) << "neither the temporary file nor a part of the file";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompleteFileOnSignalTest,
    ::testing::Values(CompleteFileCase{"ImageHalfWritten", OnSignal::PlaceACompleteFile,
                                       SignalAt::TheFirstByte, false},
                      CompleteFileCase{"ImageWrittenNotSynced", OnSignal::PlaceACompleteFile,
                                       SignalAt::TheSync, true},
                      CompleteFileCase{"ImageSyncedNotLinked", OnSignal::PlaceACompleteFile,
                                       SignalAt::TheLink, true},
                      CompleteFileCase{"LogbookWrittenNotSynced", OnSignal::RemoveTheFile,
                                       SignalAt::TheSync, false},
                      CompleteFileCase{"LogbookSyncedNotLinked", OnSignal::RemoveTheFile,
                                       SignalAt::TheLink, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Another program's file took the name meanwhile: it stays as it is, and the complete image
// stays under its temporary name, for the archive's reading to take up.
TEST(SignalWhileWriting, LeavesACompleteFileHiddenWhereItsNameWasTakenMeanwhile) {
  TempFolder folder;
  const std::string path = folder.File("2026-12-25_16-01-31.bin");
  const int status = testing::StatusOfAForkedChild([&] {
    std::signal(SIGTERM, SIG_DFL);
    FileCalls calls = SystemFileCalls();
    calls.renameWithoutReplacing = [](const char*, const char* to) {
      testing::WriteText(to, "another program's file");
      std::raise(SIGTERM);
      return -1;
    };
    WriteFileAtomically(path, kBytes, ExistingFile::Keep, OnSignal::PlaceACompleteFile, calls);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(testing::ReadText(path), "another program's file");
  std::vector<std::string> names = folder.Names();
  std::erase(names, "2026-12-25_16-01-31.bin");
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(names[0].starts_with(".yaro-")) << names[0];
  EXPECT_EQ(testing::ReadBytes(folder.File(names[0])), kBytes);
}

// Where the file system cannot link, the file is written at its path: complete, it stays there.
TEST(SignalWhileWriting, KeepsACompleteFileWrittenInPlaceWhenAskedFor) {
  TempFolder folder;
  const std::string path = folder.File("2026-12-25_16-01-31.bin");
  const int status = testing::StatusOfAForkedChild([&] {
    std::signal(SIGTERM, SIG_DFL);
    FileCalls calls = SigtermAt(SignalAt::TheSync, 2);  // the temporary file's sync comes first
    calls.renameWithoutReplacing = [](const char*, const char*) {
      errno = EINVAL;
      return -1;
    };
    calls.link = [](const char*, const char*) {
      errno = EPERM;
      return -1;
    };
    WriteFileAtomically(path, kBytes, ExistingFile::Keep, OnSignal::PlaceACompleteFile, calls);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"2026-12-25_16-01-31.bin"});
  EXPECT_EQ(testing::ReadBytes(path), kBytes);
}

// A file size limit (ulimit -f) is a full disk to the program: the kernel's SIGXFSZ, whose
// default would end it silently, must not.
TEST(SignalWhileWriting, AWriteBeyondTheFileSizeLimitFailsLikeAFullDisk) {
  TempFolder folder;
  const std::string path = folder.File("trip.log");
  const std::string error = testing::WithFileSizeLimit(
      100, [&] { WriteFileAtomically(path, kBytes, ExistingFile::Keep); });
  EXPECT_EQ(error, "Fehler beim Schreiben der Datei " + path + ": Die Datei ist zu groß");
  EXPECT_TRUE(folder.Names().empty()) << "no temporary file";
}

}  // namespace
}  // namespace yaro
