// Names and texts out of files as a terminal or a box shows them: what a terminal would obey or
// cannot read as UTF-8 as \xHH, every printable character as it is.
#include "texts/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace yaro {
namespace {

// Feeds strings to PrintableText and compares the whole result, one test per row. Each row pairs
// raw bytes with the escaped form expected for them, in which one escaped byte becomes four
// characters: a backslash, an x and two upper-case hex digits.
struct PrintableCase {
  const char* name;
  std::string text;
  std::string printable;
};

class PrintableTextTest : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTextTest, EscapesWhatATerminalWouldObey) {
  EXPECT_EQ(PrintableText(GetParam().text), GetParam().printable);
}

// The row with the NUL passes its length, 8, because the literal would otherwise end at the NUL.
// The stray continuation bytes are split into two literals because a hex escape takes every hex
// digit after it, so the 2 would join \x9B. Valid UTF-8 is not enough to stay as it is: U+0085 is
// well formed but a control, so both its bytes are escaped. After a broken sequence reading
// resumes at the next character: in \xC3ä only the lone \xC3 is escaped and the ä stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintableTextTest,
    ::testing::Values(
        PrintableCase{"Empty", "", ""},
        PrintableCase{"Ascii", "/home/a b/2026-12-25_16-01-31.txt ~!%1\\",
                      "/home/a b/2026-12-25_16-01-31.txt ~!%1\\"},
        PrintableCase{"UmlautsAndOtherPrintableUtf8", "Übertragung ß € → 🐠 \u00A0\U0010FFFF",
                      "Übertragung ß € → 🐠 \u00A0\U0010FFFF"},
        PrintableCase{"TitleAndClearScreen", "\x1B]0;PWNED\a\x1B[2J", "\\x1B]0;PWNED\\x07\\x1B[2J"},
        PrintableCase{"LineBreaksTabAndNul", std::string("a\nb\r\tc\0d", 8),
                      "a\\x0Ab\\x0D\\x09c\\x00d"},
        PrintableCase{"Del", "a\x7F", "a\\x7F"},
        PrintableCase{"C1ControlsAsTheirTwoBytes", "\u0085x\u009B2J\u009F",
                      "\\xC2\\x85x\\xC2\\x9B2J\\xC2\\x9F"},
        PrintableCase{"StrayContinuationBytes",
                      "a\x9B"
                      "2J\x80",
                      "a\\x9B2J\\x80"},
        PrintableCase{"Latin1Umlaut", "M\xFCller", "M\\xFCller"},
        PrintableCase{"CutShort", "a\xE2\x82", "a\\xE2\\x82"},
        PrintableCase{"CutShortBeforeAnotherCharacter", "\xE2\x82x\xC3ä", "\\xE2\\x82x\\xC3ä"},
        PrintableCase{"OverlongForms", "\xC0\xAF\xE0\x80\xAF\xC1\x9B",
                      "\\xC0\\xAF\\xE0\\x80\\xAF\\xC1\\x9B"},
        PrintableCase{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        PrintableCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        PrintableCase{"LeadBytesOfNoSequence", "\xF8\x88\x80\x80\x80\xFF",
                      "\\xF8\\x88\\x80\\x80\\x80\\xFF"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
