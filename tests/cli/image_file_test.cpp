// Files given as the memory image to yaro-cli info, yaro-cli convert and yaro-sim that are no
// image: a folder, a named pipe nobody writes to, a device without end, a file that cannot be
// read, one far too long. Each ends at once with a message naming the file and the reason, exit
// code 1, nothing written and hardly any memory used.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::TempFolder;

enum class Program { Info, Convert, Simulator };

// One faulty file with the text expected for it. The message leaves out what the programs put
// around it, because yaro-cli adds a full stop and yaro-sim a prefix, so one text serves all three
// programs.
struct ImageFileCase {
  const char* name;
  // Runs inside the test body, in a fresh folder where "logbooks" already exists. A plain function
  // pointer, so the lambdas in the table must capture nothing.
  std::string (*make)(const TempFolder& folder);  // the path given as the image
  std::string (*message)(const std::string& path);
  bool asAnyUser = false;  // root's override given up, so that permission bits bind it
};

std::string Unreadable(const std::string& path) {
  return "Die Datei " + path + " kann nicht gelesen werden: ";
}

// Each entry runs with each program, so the 8 files here give 24 tests.
const ImageFileCase kCases[] = {
    {"Folder", [](const TempFolder& f) { return f.File("logbooks"); },
     [](const std::string& p) {
       return Unreadable(p) + "Sie ist ein Ordner, keine gewöhnliche Datei";
     }},
    {"NamedPipeWithoutWriter",
     [](const TempFolder& f) {
       ::mkfifo(f.File("image.bin").c_str(), 0600);
       // Opening a pipe for reading normally blocks until a writer comes, and none does here. A
       // program that simply opened the path would hang instead of giving the message.
       return f.File("image.bin");
     },
     [](const std::string& p) {
       return Unreadable(p) + "Sie ist eine benannte Pipe, keine gewöhnliche Datei";
     }},
    {"LinkToADeviceWithoutEnd",
     [](const TempFolder& f) {
       // The link has to be followed to find the device behind it. Reading to the end would never
       // finish, since /dev/zero always has more bytes.
       std::filesystem::create_symlink("/dev/zero", f.File("image.bin"));
       return f.File("image.bin");
     },
     [](const std::string& p) {
       return Unreadable(p) + "Sie ist ein Gerät, keine gewöhnliche Datei";
     }},
    {"ReadError", [](const TempFolder&) { return std::string("/proc/self/mem"); },
     [](const std::string& p) {
       // This file opens normally and fails only on reading, because nothing is mapped at address
       // 0 of the process. It covers the error that comes after a successful open.
       return Unreadable(p) + "Es ist ein Ein-/Ausgabefehler aufgetreten";
     }},
    {"Missing", [](const TempFolder& f) { return f.File("none.bin"); },
     [](const std::string& p) {
       return Unreadable(p) + "Die Datei oder der Ordner ist nicht vorhanden";
     }},
    {"NotReadable",
     [](const TempFolder& f) {
       // 2051 bytes is the length the size messages expect, so only the missing permission is left
       // as a reason to refuse the file.
       testing::WriteText(f.File("image.bin"), std::string(2051, 'x'));
       ::chmod(f.File("image.bin").c_str(), 0);
       return f.File("image.bin");
     },
     [](const std::string& p) { return Unreadable(p) + "Der Zugriff ist nicht erlaubt"; }, true},
    {"OneByteTooLong",
     [](const TempFolder& f) {
       testing::WriteText(f.File("image.bin"), std::string(2052, 'x'));
       return f.File("image.bin");
     },
     [](const std::string& p) {
       // The message says "more than 2051" and not the real size, so the sparse file below gets
       // the same text as this one of 2052 bytes.
       return "Die Datei " + p + " ist kein Speicherabbild: mehr als 2051 statt 2051 Bytes";
     }},
    {"SparseTwoGigabytes",
     [](const TempFolder& f) {
       testing::WriteText(f.File("image.bin"), "");
       // Extends the empty file to 2147483648 bytes without filling the disk. The LL is needed
       // because that value does not fit a 32-bit int.
       EXPECT_EQ(::truncate(f.File("image.bin").c_str(), 2LL << 30), 0);
       return f.File("image.bin");
     },
     [](const std::string& p) {
       return "Die Datei " + p + " ist kein Speicherabbild: mehr als 2051 statt 2051 Bytes";
     }},
};

const char* ProgramName(Program program) {
  switch (program) {
    case Program::Info:
      return "Info";
    case Program::Convert:
      return "Convert";
    case Program::Simulator:
      return "Simulator";
  }
  // Reached only by a value outside the enumeration; without it the function could end without a
  // return value.
  return "";
}

class ImageFileTest : public ::testing::TestWithParam<std::tuple<ImageFileCase, Program>> {};

TEST_P(ImageFileTest, IsRefusedAtOnceWithTheFileAndTheReason) {
  const auto& [fault, program] = GetParam();
  TempFolder folder;
  // Must come before make, since the Folder case gives this very folder as its image. It is also
  // where convert is told to put its log.
  std::filesystem::create_directory(folder.File("logbooks"));
  const std::string image = fault.make(folder);
  // Taken after make, so the faulty file itself is in the list and only what the program adds can
  // make a difference.
  const std::vector<std::string> before = folder.Names();

  const std::string log = folder.File("logbooks/trip.log");
  const std::vector<std::string> args =
      program == Program::Info      ? std::vector<std::string>{"info", image}
      : program == Program::Convert ? std::vector<std::string>{"convert", image, "--log", log}
                                    : std::vector<std::string>{image, "--fast"};
  testing::ChildProcess run(
      program == Program::Simulator ? YARO_SIM_PATH : YARO_CLI_PATH, args,
      testing::Restricted({.withoutCapabilities = fault.asAnyUser, .fileSizeLimit = {}}));
  const testing::ProcessResult result = run.Finish();
  // The child reports by this exit code that the restriction could not be set up. The case is then
  // skipped, since its result would say nothing about the program.
  if (result.exitCode == testing::kNotRestricted) {
    GTEST_SKIP() << result.err;
  }

  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, program == Program::Simulator ? "yaro-sim: " + fault.message(image) + "\n"
                                                      : fault.message(image) + ".\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(folder.Names(), before);
  EXPECT_TRUE(std::filesystem::is_empty(folder.File("logbooks"))) << "no logbook";
  // Linux counts ru_maxrss in KiB, so the limit is 256 MiB. Reading the 2 GiB file or the endless
  // device into memory would go far beyond it.
  EXPECT_LT(result.usage.ru_maxrss, 256 * 1024) << "the file was not read into memory";
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageFileTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Program::Info, Program::Convert,
                                                              Program::Simulator)),
                         [](const auto& info) {
                           // Gives names such as "Folder_Info". GoogleTest wants them unique and
                           // made of letters, digits and underscores, which a new case name must
                           // keep to.
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  ProgramName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace yaro
