// YARO's English texts as both programs choose them: without an application object for yaro-cli,
// installed into the application for the desktop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "divelist/dive_list.h"
#include "regional/text_language.h"
#include "regional/text_translation.h"
#include "regional/translated_text.h"

namespace yaro {
namespace {

// The spaces count here as much as the words: the tests compare the whole text, and the column
// test expects it to line up with the German header.
constexpr const char* kEnglishHeader = "No.    Date      Time      Depth  Dive time Interval";

// Each test leaves the texts German, as the other tests expect them.
class TextTranslationTest : public ::testing::Test {
 protected:
  // The reset sits in the destructor because a failed ASSERT leaves the test body early; the
  // chosen language would otherwise carry over to whichever test runs next in this process.
  ~TextTranslationTest() override { ChooseTextLanguage(UiLanguage::German); }
};

// Without an application object, as yaro-cli has none while it prints.
TEST_F(TextTranslationTest, GermanAfterEnglishLeavesNothingOfTheEnglish) {
  ASSERT_TRUE(ChooseTextLanguage(UiLanguage::English));
  EXPECT_EQ(TranslatedText(kDiveListHeader).toStdString(), kEnglishHeader);
  ASSERT_TRUE(ChooseTextLanguage(UiLanguage::German));
  EXPECT_EQ(TranslatedText(kDiveListHeader).toStdString(), kDiveListHeader.German());
}

// The desktop's windows translate through the application's translators.
TEST_F(TextTranslationTest, TheApplicationGetsTheSameTextsAndLosesThemForGerman) {
  // QCoreApplication keeps a reference to argc and uses argv for as long as it exists, so both are
  // locals declared before it and destroyed after it.
  int argc = 1;
  char name[] = "translation";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  ASSERT_TRUE(InstallTextTranslation(application, UiLanguage::English));
  // Checks the two ways to a text separately: translate() asks the translators installed in the
  // application, TranslatedText() is the call that also works without one. Both have to follow the
  // same choice.
  EXPECT_EQ(QCoreApplication::translate("yaro::CoreTexts", kDiveListHeader.German()).toStdString(),
            kEnglishHeader);
  EXPECT_EQ(TranslatedText(kDiveListHeader).toStdString(), kEnglishHeader);
  ASSERT_TRUE(InstallTextTranslation(application, UiLanguage::German));
  // translate() hands back its source text when no installed translator knows it, so getting the
  // German here shows that the English translator is out of the application again.
  EXPECT_EQ(QCoreApplication::translate("yaro::CoreTexts", kDiveListHeader.German()).toStdString(),
            kDiveListHeader.German());
  EXPECT_EQ(TranslatedText(kDiveListHeader).toStdString(), kDiveListHeader.German());
}

// A text that has no English yet, as a new one has until it is translated, is shown as written
// rather than as an empty label or message.
struct UntranslatedCase {
  const char* name;
  const char* context;
  // Both the key that is looked up and the expected result, since an unknown text comes back
  // unchanged.
  const char* german;
};

void PrintTo(const UntranslatedCase& c, std::ostream* out) {
  *out << c.context << ": " << c.german;
}

// Takes the parameter through WithParamInterface because TestWithParam would bring in a second
// ::testing::Test base; this way the reset to German in the base's destructor applies here too.
class UntranslatedTextTest : public TextTranslationTest,
                             public ::testing::WithParamInterface<UntranslatedCase> {};

TEST_P(UntranslatedTextTest, StaysGermanWhenEnglishIsChosen) {
  ASSERT_TRUE(ChooseTextLanguage(UiLanguage::English));
  // Without this check the test would also pass if no English had been loaded at all, as
  // everything would then stay German.
  ASSERT_EQ(TranslatedText(kDiveListHeader).toStdString(), kEnglishHeader)
      << "the English texts are loaded";
  EXPECT_EQ(TranslatedText(GetParam().context, GetParam().german).toStdString(), GetParam().german);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UntranslatedTextTest,
    ::testing::Values(UntranslatedCase{"InAContextWithEnglishTexts", "yaro::CoreTexts",
                                       "Ein Satz, der noch kein Englisch hat: %1 Tauchgänge"},
                      UntranslatedCase{"InAContextWithoutAny", "yaro::NochNichtÜbersetzt",
                                       "Tauchgang"}),
    [](const auto& info) { return std::string(info.param.name); });

// The columns begin where two spaces or more end; the lines below keep their German places.
std::vector<std::size_t> ColumnStarts(const std::string& header) {
  // The first column has no spaces before it and is entered by hand. For kEnglishHeader the result
  // is 0, 7, 17, 27, 34: "Interval" follows a single space and so counts as part of the column
  // that begins at 34. Positions are bytes, so a UTF-8 letter of two bytes moves all later starts
  // by one.
  std::vector<std::size_t> starts = {0};
  for (std::size_t i = 2; i < header.size(); ++i) {
    if (header[i] != ' ' && header[i - 1] == ' ' && header[i - 2] == ' ') {
      starts.push_back(i);
    }
  }
  return starts;
}

TEST_F(TextTranslationTest, TheEnglishHeaderKeepsTheColumns) {
  ASSERT_TRUE(ChooseTextLanguage(UiLanguage::English));
  const std::string english = TranslatedText(kDiveListHeader).toStdString();
  EXPECT_EQ(ColumnStarts(english), ColumnStarts(kDiveListHeader.German())) << english;
  // Equal starts say nothing about the last column's end, so the length is bounded as well.
  EXPECT_LE(english.size(), std::string(kDiveListHeader.German()).size());
}

struct OptionErrorCase {
  const char* name;
  std::vector<std::string> arguments;
  // The language in force before the arguments are read; the error has to come in this one, even
  // where the arguments name another valid language.
  UiLanguage chosen;
  const char* error;
};

class LanguageOptionErrorTest : public TextTranslationTest,
                                public ::testing::WithParamInterface<OptionErrorCase> {};

TEST_P(LanguageOptionErrorTest, IsToldInTheLanguageChosenBefore) {
  ASSERT_TRUE(ChooseTextLanguage(GetParam().chosen));
  // A copy, because GetParam() is const and the call is given a list it may change.
  std::vector<std::string> arguments = GetParam().arguments;
  const LanguageOption option = TakeLanguageOption(arguments);
  EXPECT_FALSE(option.language);
  EXPECT_EQ(option.error, GetParam().error);
}

// The "%1" case makes sure that a value filled into the message is not itself taken for a
// placeholder. In the control character case the input holds the single byte 0x1B, while the
// expected text holds the four visible characters \x1B.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageOptionErrorTest,
    ::testing::Values(OptionErrorCase{"UnknownInGerman",
                                      {"--language", "fr"},
                                      UiLanguage::German,
                                      "Unbekannte Sprache „fr“: --language kennt de und en"},
                      OptionErrorCase{"UnknownInEnglish",
                                      {"--language", "fr"},
                                      UiLanguage::English,
                                      "Unknown language “fr”: --language knows de and en"},
                      OptionErrorCase{"AValueThatLooksLikeAPlaceholder",
                                      {"--language", "%1"},
                                      UiLanguage::English,
                                      "Unknown language “%1”: --language knows de and en"},
                      // Told as any other option given twice, not as a command "--language".
                      OptionErrorCase{"TwiceInGerman",
                                      {"--language", "en", "--language", "de"},
                                      UiLanguage::German,
                                      "--language ist mehrfach angegeben"},
                      OptionErrorCase{"TwiceInEnglish",
                                      {"ports", "--language", "de", "--language", "de"},
                                      UiLanguage::English,
                                      "--language is given more than once"},
                      OptionErrorCase{"ControlCharactersInTheValue",
                                      {"--language", "e\x1B[2Jn"},
                                      UiLanguage::English,
                                      "Unknown language “e\\x1B[2Jn”: --language knows de and en"},
                      OptionErrorCase{"MissingValueInEnglish",
                                      {"--language"},
                                      UiLanguage::English,
                                      "--language needs a value: de or en"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
