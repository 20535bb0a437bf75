// --language of both programs: a wrong value is a usage error in German, told before any window
// or command runs; a right one is taken wherever it stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.h"

namespace yaro {
namespace {

// No display and a platform that cannot start: a program that opened a window would fail.
testing::ChildOptions WithoutADisplay() {
  testing::ChildOptions options;
  // Qt's xcb plugin needs an X server and an empty DISPLAY names none, so creating the application
  // would abort the process and the exit code could not be 2.
  options.environment = {"QT_QPA_PLATFORM=xcb", "DISPLAY=", "WAYLAND_DISPLAY="};
  return options;
}

struct RefusalCase {
  const char* name;
  const char* program;
  std::vector<std::string> arguments;
  // Compared with stderr up to its first line break, so it is written here without one.
  std::string firstLine;
};

class LanguageRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LanguageRefusalTest, IsAUsageErrorInGerman) {
  const testing::ProcessResult result =
      testing::ChildProcess(GetParam().program, GetParam().arguments, WithoutADisplay()).Finish();
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_EQ(result.out, "");
  // Without a line break find gives npos and substr returns the whole text, so a message of a
  // single line is compared as well.
  EXPECT_EQ(result.err.substr(0, result.err.find('\n')), GetParam().firstLine);
  EXPECT_NE(result.err.find("--language de|en"), std::string::npos) << result.err;
}

// In the cases named Twice both values are right ones and differ, so the refusal can come from the
// repetition alone. For yaro-cli the option stands once before any command and twice behind the
// command ports, so a mistake is told in both places.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageRefusalTest,
    ::testing::Values(RefusalCase{"YaroUnknownLanguage",
                                  YARO_PATH,
                                  {"--language", "fr"},
                                  "yaro: Unbekannte Sprache „fr“: --language kennt de und en"},
                      RefusalCase{"YaroWithoutAValue",
                                  YARO_PATH,
                                  {"--language"},
                                  "yaro: --language braucht einen Wert: de oder en"},
                      RefusalCase{"YaroTwice",
                                  YARO_PATH,
                                  {"--language", "de", "--language", "en"},
                                  "yaro: --language ist mehrfach angegeben"},
                      RefusalCase{"CliTwice",
                                  YARO_CLI_PATH,
                                  {"--language", "en", "--language", "de"},
                                  "yaro-cli: --language ist mehrfach angegeben"},
                      RefusalCase{
                          "CliUnknownLanguage",
                          YARO_CLI_PATH,
                          {"ports", "--language", "english"},
                          "yaro-cli: Unbekannte Sprache „english“: --language kennt de und en"},
                      RefusalCase{"CliWithoutAValue",
                                  YARO_CLI_PATH,
                                  {"ports", "--language"},
                                  "yaro-cli: --language braucht einen Wert: de oder en"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageOption, TheCliTakesItBeforeTheCommand) {
  const testing::ProcessResult result =
      testing::ChildProcess(YARO_CLI_PATH, {"--language", "en", "--version"}).Finish();
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Searching backwards from position 0 can match at the very start alone, so this asks whether
  // the output begins with the program's name; anything else gives npos.
  EXPECT_EQ(result.out.rfind("yaro-cli ", 0), 0U) << result.out;
}

}  // namespace
}  // namespace yaro
