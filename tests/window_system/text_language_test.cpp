// Which language the texts take: the system's languages as Qt reads them from LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG, and --language above them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "regional/text_language.h"

namespace yaro {
namespace {

// One choice of language: what the system offers in its order of preference, what the command line
// asks for, and which of the two languages results.
struct ChoiceCase {
  const char* name;
  QStringList systemLanguages;  // as QLocale::system().uiLanguages() gives them
  // Empty when no option was given; the system's list then decides.
  std::optional<UiLanguage> option;
  UiLanguage chosen;
};

class ChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceTest, FollowsTheOptionThenTheSystemsFirstLanguageYaroSpeaks) {
  EXPECT_EQ(ChooseUiLanguage(GetParam().systemLanguages, GetParam().option), GetParam().chosen);
}

// Languages other than German and English are passed over, so French followed by English gives
// English, while French alone falls back to German, as do "C" and an empty list. A region doesn't
// matter: "en-GB" counts as English even without a plain "en". Between the two known languages the
// earlier one wins, and an option overrides the whole list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceTest,
    ::testing::Values(
        ChoiceCase{"NoLanguageSetIsGerman", {"C"}, std::nullopt, UiLanguage::German},
        ChoiceCase{"AnEmptyListIsGerman", {}, std::nullopt, UiLanguage::German},
        ChoiceCase{"GermanSystem", {"de-DE", "de-Latn-DE", "de"}, std::nullopt, UiLanguage::German},
        ChoiceCase{
            "AustrianSystem", {"de-AT", "de-Latn-AT", "de"}, std::nullopt, UiLanguage::German},
        ChoiceCase{
            "AmericanSystem", {"en-US", "en-Latn-US", "en"}, std::nullopt, UiLanguage::English},
        ChoiceCase{"BritishSystemWithoutThePlainLanguage",
                   {"en-GB", "en-Latn-GB"},
                   std::nullopt,
                   UiLanguage::English},
        ChoiceCase{"FrenchSystemIsGerman",
                   {"fr-FR", "fr-Latn-FR", "fr"},
                   std::nullopt,
                   UiLanguage::German},
        ChoiceCase{"FrenchThenEnglishIsEnglish",
                   {"fr", "fr-Latn-FR", "fr-FR", "en", "en-Latn-US", "en-US"},
                   std::nullopt,
                   UiLanguage::English},
        ChoiceCase{
            "EnglishBeforeGermanIsEnglish", {"en", "de-DE"}, std::nullopt, UiLanguage::English},
        ChoiceCase{
            "GermanBeforeEnglishIsGerman", {"de", "en-US"}, std::nullopt, UiLanguage::German},
        ChoiceCase{
            "TheOptionEnglishOnAGermanSystem", {"de-DE"}, UiLanguage::English, UiLanguage::English},
        ChoiceCase{
            "TheOptionGermanOnAnEnglishSystem", {"en-US"}, UiLanguage::German, UiLanguage::German},
        ChoiceCase{
            "TheOptionEnglishWithoutALanguage", {"C"}, UiLanguage::English, UiLanguage::English}),
    [](const auto& info) { return std::string(info.param.name); });

// One command line before and after the option is taken out, with the language found or the error
// text. At most one of the two is set; without the option both stay empty.
struct OptionCase {
  const char* name;
  std::vector<std::string> arguments;
  std::optional<UiLanguage> language;
  std::string error;
  std::vector<std::string> left;  // the arguments once the option is taken out
};

class OptionTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionTest, IsTakenOutWhereverItStandsAndAWrongValueIsRefused) {
  // A copy, because the parameter is const and the option is removed from the vector in place.
  std::vector<std::string> arguments = GetParam().arguments;
  const LanguageOption option = TakeLanguageOption(arguments);
  EXPECT_EQ(option.language, GetParam().language);
  EXPECT_EQ(option.error, GetParam().error);
  EXPECT_EQ(arguments, GetParam().left);
}

// A refused value is still taken out with its option, so {"--language", "fr"} leaves nothing
// behind. An option at the very end has no value to take and stays where it is. The value must be
// exactly de or en: "en_US" is an error here, although the system's "en-US" is understood as
// English. With the option removed, "info a.img" reads the same whether it was given or not.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionTest,
    ::testing::Values(
        OptionCase{"None", {"info", "a.img"}, std::nullopt, "", {"info", "a.img"}},
        OptionCase{
            "EnglishFirst", {"--language", "en", "ports"}, UiLanguage::English, "", {"ports"}},
        OptionCase{"GermanLast",
                   {"info", "a.img", "--language", "de"},
                   UiLanguage::German,
                   "",
                   {"info", "a.img"}},
        OptionCase{"AloneForTheDesktop", {"--language", "en"}, UiLanguage::English, "", {}},
        OptionCase{"AnUnknownLanguage",
                   {"--language", "fr"},
                   std::nullopt,
                   "Unbekannte Sprache „fr“: --language kennt de und en",
                   {}},
        OptionCase{"ARegionIsNoValue",
                   {"--language", "en_US"},
                   std::nullopt,
                   "Unbekannte Sprache „en_US“: --language kennt de und en",
                   {}},
        OptionCase{"WithoutAValue",
                   {"ports", "--language"},
                   std::nullopt,
                   "--language braucht einen Wert: de oder en",
                   {"ports", "--language"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
