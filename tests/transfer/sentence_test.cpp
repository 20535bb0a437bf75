/*
 * Pins down how a message is closed for display: a full stop is appended unless its last character
 * is already one of the accepted end marks. The table passes the marks explicitly, and a separate
 * test leaves them out to fix the default. An empty message has no last character and becomes a
 * lone full stop.
 */
#include "transfer/sentence.h"

#include <gtest/gtest.h>

#include <string>

namespace yaro {
namespace {

struct SentenceCase {
  const char* name;
  const char* message;
  // Each character is an end mark by itself: with ".!" either one closes the message, while with
  // "." the text "Kaputt!" still becomes "Kaputt!.".
  const char* endMarks;
  const char* sentence;
};

class SentenceTest : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(SentenceTest, EndsWithAFullStopUnlessItEndsWithAMarkAlready) {
  EXPECT_EQ(Sentence(GetParam().message, GetParam().endMarks), GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, SentenceTest,
    ::testing::Values(
        SentenceCase{"Plain", "Zugriff verweigert", ".", "Zugriff verweigert."},
        SentenceCase{"EndsWithFullStop", "Zugriff verweigert.", ".", "Zugriff verweigert."},
        SentenceCase{"ExclamationMarkGetsOne", "Kaputt!", ".", "Kaputt!."},
        SentenceCase{"Empty", "", ".", "."},
        SentenceCase{"ExclamationMarkAsAnEnd", "Fehler: Datei existiert!", ".!",
                     "Fehler: Datei existiert!"},
        SentenceCase{"FullStopAmongTheEnds", "Zugriff verweigert.", ".!", "Zugriff verweigert."},
        SentenceCase{"PlainAmongTheEnds", "Der Datenträger ist voll", ".!",
                     "Der Datenträger ist voll."},
        SentenceCase{"MarkInsideIsNoEnd", "Kaputt! Wirklich", ".!", "Kaputt! Wirklich."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sentence, TakesTheFullStopAloneForAnEndByDefault) {
  EXPECT_EQ(Sentence("Fehler bei Dateizugriff !"), "Fehler bei Dateizugriff !.");
  EXPECT_EQ(Sentence("Fehler bei Dateizugriff."), "Fehler bei Dateizugriff.");
}

}  // namespace
}  // namespace yaro
