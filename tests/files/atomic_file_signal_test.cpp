// A signal that ends the program while a file is being written: the half-written temporary file
// goes with it, and what was at the path before stays whole. Each case runs in a forked child
// whose write function raises the signal itself after the first byte, so that the signal falls
// inside the write every time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "files/atomic_file.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::TempFolder;

const std::vector<std::uint8_t> kBytes(5000, 0xA5);

// The wait status of a forked child that runs action: exit 0 when it returns, 2 when it throws.
int StatusOfAChild(const std::function<void()>& action) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const rlimit noCore{0, 0};  // SIGQUIT and SIGXCPU would leave a core file in the folder
    ::setrlimit(RLIMIT_CORE, &noCore);
    try {
      action();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// The wait status of a child that writes the file at path and raises signal after the first
// byte; what happened to the signal before is set by prepare.
int WriteInAChild(const std::string& path, ExistingFile existing, int signal,
                  void (*prepare)(int signal)) {
  return StatusOfAChild([&] {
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
  const int status = StatusOfAChild([&] {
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
