// YARO's English texts as both programs install them, with an application object of Qt Core only.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "divelist/dive_list.h"
#include "regional/text_language.h"
#include "regional/text_translation.h"
#include "regional/translated_core_text.h"

namespace yaro {
namespace {

constexpr const char* kEnglishHeader = "No.    Date      Time      Depth  Dive time Interval";

class TextTranslationTest : public ::testing::Test {
 protected:
  int argc_ = 1;
  char name_[16] = "translation";
  char* argv_[2] = {name_, nullptr};
  QCoreApplication application_{argc_, argv_};
};

TEST_F(TextTranslationTest, GermanAfterEnglishLeavesNothingOfTheEnglish) {
  ASSERT_TRUE(InstallTextTranslation(application_, UiLanguage::English));
  EXPECT_EQ(TranslatedCoreText(kDiveListHeader).toStdString(), kEnglishHeader);
  ASSERT_TRUE(InstallTextTranslation(application_, UiLanguage::German));
  EXPECT_EQ(TranslatedCoreText(kDiveListHeader).toStdString(), kDiveListHeader);
}

// The columns begin where two spaces or more end; the lines below keep their German places.
std::vector<std::size_t> ColumnStarts(const std::string& header) {
  std::vector<std::size_t> starts = {0};
  for (std::size_t i = 2; i < header.size(); ++i) {
    if (header[i] != ' ' && header[i - 1] == ' ' && header[i - 2] == ' ') {
      starts.push_back(i);
    }
  }
  return starts;
}

TEST_F(TextTranslationTest, TheEnglishHeaderKeepsTheColumns) {
  ASSERT_TRUE(InstallTextTranslation(application_, UiLanguage::English));
  const std::string english = TranslatedCoreText(kDiveListHeader).toStdString();
  EXPECT_EQ(ColumnStarts(english), ColumnStarts(kDiveListHeader)) << english;
  EXPECT_LE(english.size(), std::string(kDiveListHeader).size());
}

struct OptionErrorCase {
  const char* name;
  std::vector<std::string> arguments;
  UiLanguage installed;
  const char* error;
};

class LanguageOptionErrorTest : public TextTranslationTest,
                                public ::testing::WithParamInterface<OptionErrorCase> {};

TEST_P(LanguageOptionErrorTest, IsToldInTheInstalledLanguage) {
  ASSERT_TRUE(InstallTextTranslation(application_, GetParam().installed));
  std::vector<std::string> arguments = GetParam().arguments;
  const LanguageOption option = TakeLanguageOption(arguments);
  EXPECT_FALSE(option.language);
  EXPECT_EQ(option.error, GetParam().error);
}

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
                      OptionErrorCase{"MissingValueInEnglish",
                                      {"--language"},
                                      UiLanguage::English,
                                      "--language needs a value: de or en"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
