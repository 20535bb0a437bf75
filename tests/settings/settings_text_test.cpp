/*
 * Checks the reading and the writing of the three-line settings text: log file path, logbook
 * program path, port number. Tables of cases drive the parameterized tests, each row with its
 * input and what must come out. The port number is tested through the whole text with
 * ReadSettingsText and alone with ReadPortNumber. The last test feeds the output of SettingsText
 * back into ReadSettingsText, so that a change of the format on one side alone shows up.
 */
#include "settings/settings_text.h"

#include <gtest/gtest.h>

#include "texts/errors.h"

namespace yaro {
namespace {

// The name becomes part of the test's name, so it must be unique in its table and free of blanks
// and punctuation.
struct ReadCase {
  const char* name;
  std::string text;
  std::string logFilePath;
  std::string logbookProgramPath;
  std::int32_t comPortNumber;
};

class ReadSettingsTextTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadSettingsTextTest, ReadsThePathsAndThePort) {
  Settings state;
  // No row expects 99, so a port that the reading leaves untouched fails, also where 0 is
  // expected.
  state.comPortNumber = 99;
  ReadSettingsText(state, GetParam().text);
  EXPECT_EQ(state.logFilePath, GetParam().logFilePath);
  EXPECT_EQ(state.logbookProgramPath, GetParam().logbookProgramPath);
  EXPECT_EQ(state.comPortNumber, GetParam().comPortNumber);
}

// A missing number gives port 0 and a missing second line an empty path, neither an error. Blank
// lines before the number are skipped, but a blank second line is itself the program path. A
// carriage return is dropped only right before the line feed.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadSettingsTextTest,
    ::testing::Values(
        ReadCase{"AsWritten", "/home/ute/2026.log\r\n/usr/bin/logbuch\r\n2\r\n",
                 "/home/ute/2026.log", "/usr/bin/logbuch", 2},
        ReadCase{"TwoLinesArePortZero", "a.log\r\nprog\r\n", "a.log", "prog", 0},
        ReadCase{"SecondLineWithoutLineEnd", "a.log\r\nprog", "a.log", "prog", 0},
        ReadCase{"OneLine", "a.log\r\n", "a.log", "", 0}, ReadCase{"Empty", "", "", "", 0},
        ReadCase{"EmptyProgramLine", "a.log\r\n\r\n1\r\n", "a.log", "", 1},
        ReadCase{"LineFeedsAlone", "a.log\nprog\n3\n", "a.log", "prog", 3},
        ReadCase{"PromptTextsAreLoadedLikePaths",
                 "Pfad zur .log Datei eingeben !\r\nPfad zum Logbuch-Programm eingeben !\r\n0\r\n",
                 "Pfad zur .log Datei eingeben !", "Pfad zum Logbuch-Programm eingeben !", 0},
        ReadCase{"SpacesInPathsStay", " mit Leer zeichen.log \r\n\tprog\r\n4\r\n",
                 " mit Leer zeichen.log ", "\tprog", 4},
        ReadCase{"ALoneCarriageReturnIsPartOfThePath", "a\rb.log\r\nprog\r\n1\r\n", "a\rb.log",
                 "prog", 1},
        ReadCase{"SevenIsKept", "a.log\r\nprog\r\n7\r\n", "a.log", "prog", 7},
        ReadCase{"NumberAfterBlankLines", "a.log\r\nprog\r\n\r\n  \r\n 3\r\n", "a.log", "prog", 3},
        ReadCase{"RestOfTheNumberLineIgnored", "a.log\r\nprog\r\n3 COM3\r\nmehr\r\n", "a.log",
                 "prog", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadSettingsText, ANumberThatDoesNotConvertIsAnErrorAfterThePathsAreRead) {
  Settings state;
  state.comPortNumber = 2;
  // The number is converted after both paths are stored: whoever catches the error holds the new
  // paths with the old port, here 2.
  EXPECT_THROW(ReadSettingsText(state, "a.log\r\nprog\r\nx\r\n"), InvalidNumberError);
  EXPECT_EQ(state.logFilePath, "a.log");
  EXPECT_EQ(state.logbookProgramPath, "prog");
  EXPECT_EQ(state.comPortNumber, 2);
}

// Also serves the table of invalid texts, whose test does not look at the number; the 0 there
// means nothing.
struct NumberCase {
  const char* name;
  std::string text;
  std::int32_t number;
};

class ReadPortNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadPortNumberTest, Converts) {
  EXPECT_EQ(ReadPortNumber(GetParam().text), GetParam().number);
}

// A dollar sign marks hexadecimal: $1F is 1 * 16 + 15 = 31. Hexadecimal may fill all 32 bits, so
// $FFFFFFFF becomes -1, while decimal has to fit the signed range. In the last row the 7 is the
// 33rd character and is not read.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReadPortNumberTest,
    ::testing::Values(
        NumberCase{"Plain", "3", 3}, NumberCase{"Zero", "0", 0}, NumberCase{"Plus", "+4", 4},
        NumberCase{"Minus", "-1", -1}, NumberCase{"LeadingZeros", "007", 7},
        NumberCase{"ControlCharactersBefore", "\t\x01 12", 12},
        NumberCase{"Hexadecimal", "$1F", 31}, NumberCase{"HexadecimalLowerCase", "$ff", 255},
        NumberCase{"HexadecimalAllBitsIsMinusOne", "$FFFFFFFF", -1},
        NumberCase{"NegativeHexadecimal", "-$10", -16},
        NumberCase{"Largest", "2147483647", 2147483647},
        NumberCase{"Smallest", "-2147483648", -2147483647 - 1},
        NumberCase{"EndsAtABlank", "5 6", 5}, NumberCase{"EndsAtAControlCharacter", "5\x7", 5},
        NumberCase{"NothingButBlanks", " \r\n\t ", 0}, NumberCase{"Nothing", "", 0},
        NumberCase{"OnlyThirtyTwoCharactersAreRead", std::string(32, '0') + "7", 0}),
    [](const auto& info) { return std::string(info.param.name); });

class InvalidPortNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(InvalidPortNumberTest, IsAnInvalidNumberError) {
  EXPECT_THROW(ReadPortNumber(GetParam().text), InvalidNumberError);
}

// The limits are missed by one: 2147483648, -2147483649, and $100000000, which needs a 33rd bit.
// Digits already read do not save a text such as "3x".
INSTANTIATE_TEST_SUITE_P(
    Numbers, InvalidPortNumberTest,
    ::testing::Values(NumberCase{"Letter", "x", 0}, NumberCase{"DigitsThenLetter", "3x", 0},
                      NumberCase{"SignOnly", "-", 0}, NumberCase{"DollarOnly", "$", 0},
                      NumberCase{"HexDigitWithoutDollar", "1F", 0},
                      NumberCase{"DecimalPoint", "1.5", 0},
                      NumberCase{"BeyondTheSignedRange", "2147483648", 0},
                      NumberCase{"BelowTheSignedRange", "-2147483649", 0},
                      NumberCase{"HexadecimalBeyondThirtyTwoBits", "$100000000", 0},
                      NumberCase{"TwoSigns", "+-3", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadPortNumber, NamesTheTextThatDidNotConvert) {
  try {
    ReadPortNumber("COM3");
    // FAIL returns from the test, so the handler below runs only for a thrown error.
    FAIL() << "no error";
  } catch (const InvalidNumberError& error) {
    EXPECT_NE(std::string(error.what()).find("\"COM3\""), std::string::npos) << error.what();
  }
}

TEST(SettingsText, IsThreeLinesEndedByCarriageReturnLineFeed) {
  Settings state;
  state.logFilePath = "C:\\Tauchen\\2026.log";
  state.logbookProgramPath = "";
  state.comPortNumber = -12;
  // The empty path keeps its line; without it the number would move up and be read as the program
  // path.
  EXPECT_EQ(SettingsText(state), "C:\\Tauchen\\2026.log\r\n\r\n-12\r\n");
}

TEST(SettingsText, ReadsBackAsWritten) {
  Settings saved;
  saved.logFilePath = "/home/ute/Tauchen 2026/Ägypten.log";
  saved.logbookProgramPath = "/opt/logbuch/bin/logbuch";
  saved.comPortNumber = 4;
  Settings loaded;
  ReadSettingsText(loaded, SettingsText(saved));
  EXPECT_EQ(loaded.logFilePath, saved.logFilePath);
  EXPECT_EQ(loaded.logbookProgramPath, saved.logbookProgramPath);
  EXPECT_EQ(loaded.comPortNumber, saved.comPortNumber);
}

}  // namespace
}  // namespace yaro
