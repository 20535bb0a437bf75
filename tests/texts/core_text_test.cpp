// A template with its arguments filled in, as what() and the translations show it.
#include "texts/core_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/errors.h"

namespace yaro {
namespace {

// Checks how a message template takes its arguments, and how the resulting text compares and is
// carried by an exception. A table of cases drives FilledIn with plain strings, one test per row.
// The tests after it build CoreText values, whose arguments may be CoreText themselves, and render
// them with GermanText. The last ones construct errors without throwing them and read the text
// back through what(), Text() and TextOf.
struct FillCase {
  const char* name;
  const char* templateText;
  std::vector<std::string> arguments;
  const char* filled;
};

class FilledInTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FilledInTest, ReplacesEachPlaceholderOnce) {
  EXPECT_EQ(FilledIn(GetParam().templateText, GetParam().arguments), GetParam().filled);
}

// A percent sign that starts no placeholder stays in the text, and so does a placeholder without
// an argument: "%1 und %2" with one argument gives "x und %2".
INSTANTIATE_TEST_SUITE_P(
    Cases, FilledInTest,
    ::testing::Values(
        FillCase{"InOrder",
                 "Die Datei %1 kann nicht gelesen werden: %2",
                 {"a.log", "voll"},
                 "Die Datei a.log kann nicht gelesen werden: voll"},
        FillCase{"OutOfOrder", "%2 vor %1", {"eins", "zwei"}, "zwei vor eins"},
        FillCase{"Twice", "mehr als %1 statt %1 Bytes", {"2051"}, "mehr als 2051 statt 2051 Bytes"},
        // A path with a placeholder in it is not filled in again.
        FillCase{"ArgumentWithAPlaceholder", "%1: %2", {"/a/%2/b", "voll"}, "/a/%2/b: voll"},
        FillCase{"PercentBeforeALetter", "100 %ig %1", {"x"}, "100 %ig x"},
        FillCase{"PercentAtTheEnd", "%1 %", {"x"}, "x %"},
        FillCase{"NoArgumentForIt", "%1 und %2", {"x"}, "x und %2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoreText, FillsInTheTextsOfItsArguments) {
  // The reason has a CoreText as its own argument, so the filling has to go inwards: "ein Ordner"
  // lands in its %1, and that whole sentence in the %2 of the outer text.
  const CoreText reason(MarkedText("yaro::CoreTexts", "Sie ist %1, keine gewöhnliche Datei"),
                        {CoreText(MarkedText("yaro::CoreTexts", "ein Ordner"))});
  const CoreText text(MarkedText("yaro::CoreTexts", "Die Datei %1 kann nicht gelesen werden: %2"),
                      {std::string("/t/a"), reason});
  EXPECT_EQ(
      GermanText(text),
      "Die Datei /t/a kann nicht gelesen werden: Sie ist ein Ordner, keine gewöhnliche Datei");
}

// The same text at another address: two literals of the same text need not share theirs.
constexpr char kSameTemplate[] = "Zeile %1";

TEST(CoreText, ComparesTemplatesByTheirText) {
  const CoreText a(MarkedText("yaro::CoreTexts", "Zeile %1"), {std::string("1")});
  EXPECT_EQ(a, CoreText(MarkedText("yaro::CoreTexts", kSameTemplate), {std::string("1")}));
  EXPECT_FALSE(a == CoreText(MarkedText("yaro::CoreTexts", "Zeile %1"), {std::string("2")}));
  // Both read "Zeile 1" in German, yet they differ: a finished string has no template.
  EXPECT_FALSE(a == CoreText(std::string("Zeile 1")));
}

TEST(YaroError, SaysItsTextInGermanAndKeepsIt) {
  const CoreText text(MarkedText("yaro::CoreTexts", "Das Übertragungsprotokoll %1 ist zu groß"),
                      {std::string("/t/a.txt")});
  const YaroError error(text);
  EXPECT_STREQ(error.what(), "Das Übertragungsprotokoll /t/a.txt ist zu groß");
  EXPECT_EQ(TextOf(error), text);
}

TEST(YaroError, WithAMessageOnlyKeepsItAsAValue) {
  const YaroError error(std::string("Der Port ist nicht geöffnet."));
  EXPECT_EQ(error.Text().Template(), nullptr);
  EXPECT_EQ(GermanText(TextOf(error)), "Der Port ist nicht geöffnet.");
  // A foreign exception has only its what(), which becomes the text.
  EXPECT_EQ(GermanText(TextOf(std::runtime_error("fremd"))), "fremd");
}

}  // namespace
}  // namespace yaro
