// YARO-ARCHIV.CFG, which keeps "Übertragungen archivieren" apart from YARO.CFG: the archive stays
// on unless the file says "0".
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "shell/archive_choice_file.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::WriteText;

struct ChoiceCase {
  const char* name;
  // Puts the file into the state to be read. It is a function because the path lies in a temporary
  // folder that the test makes only when it runs, after the table.
  std::function<void(const std::string& path)> arrange;
  bool on;
};

class ReadArchiveChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ReadArchiveChoiceTest, IsOffOnlyForALineOfZero) {
  testing::TempFolder folder;
  Settings state;
  state.settingsDir = folder.path().string() + "/";
  GetParam().arrange(ArchiveChoiceFilePath(state));
  EXPECT_EQ(ReadArchiveChoice(state), GetParam().on);
}

// The line has to be exactly "0": with a blank before it or a second zero the archive stays on, so
// the text is not judged by its value as a number. A folder in the file's place reads as on,
// without an error.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadArchiveChoiceTest,
    ::testing::Values(
        ChoiceCase{"Missing", [](const std::string&) {}, true},
        ChoiceCase{"ZeroAsWritten", [](const std::string& p) { WriteText(p, "0\r\n"); }, false},
        ChoiceCase{"ZeroWithALineFeed", [](const std::string& p) { WriteText(p, "0\n"); }, false},
        ChoiceCase{"ZeroWithoutLineEnd", [](const std::string& p) { WriteText(p, "0"); }, false},
        ChoiceCase{"OneAsWritten", [](const std::string& p) { WriteText(p, "1\r\n"); }, true},
        ChoiceCase{"Empty", [](const std::string& p) { WriteText(p, ""); }, true},
        ChoiceCase{"ZeroAfterABlank", [](const std::string& p) { WriteText(p, " 0\r\n"); }, true},
        ChoiceCase{"Hundred", [](const std::string& p) { WriteText(p, "00\r\n"); }, true},
        ChoiceCase{"AFolder", [](const std::string& p) { std::filesystem::create_directory(p); },
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder config does not exist beforehand. Reading back gives false only if the reader finds
// this very file, as a missing one would read as on.
TEST(WriteArchiveChoice, WritesTheChoiceAsALineAndMakesTheFolder) {
  testing::TempFolder folder;
  Settings state;
  state.settingsDir = folder.File("config") + "/";
  state.archiveTransfers = false;
  WriteArchiveChoice(state);
  EXPECT_EQ(testing::ReadText(folder.File("config/YARO-ARCHIV.CFG")), "0\r\n");
  EXPECT_FALSE(ReadArchiveChoice(state));
}

}  // namespace
}  // namespace yaro
