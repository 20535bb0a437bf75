// The progress window on a terminal: status lines, the bar redrawn in place.
#include "cli/terminal_front_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace yaro {
namespace {

// The stream is declared before the front end because members are constructed in that order and
// the front end is given the stream in its constructor; swapped, it would receive a stream that
// does not exist yet.
struct Screen {
  explicit Screen(bool drawBar) : frontEnd(out, drawBar) {}
  std::ostringstream out;
  TerminalFrontEnd frontEnd;
};

// Filled must lie between 0 and 40: a negative count, cast to size_t, would become a huge length
// and the string constructor would throw.
std::string Bar(int filled, int percent) {
  return "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
         std::string(static_cast<std::size_t>(40 - filled), '.') + "] " + std::to_string(percent) +
         " %";
}

TEST(TerminalFrontEnd, DrawsTheBarInPlaceAndStopsItAtFull) {
  struct Case {
    const char* name;
    int steps;
    std::string lastBar;
  };
  // The bar has 40 cells and the percentage is rounded down: 1 of 2048 steps is 0 %, 512 steps are
  // 25 % and fill 10 cells.
  const Case cases[] = {
      {"first byte", 1, Bar(0, 0)},
      {"a quarter", 512, Bar(10, 25)},
      {"half", 1024, Bar(20, 50)},
      {"2048 bytes fill it", 2048, Bar(40, 100)},
      {"the three after it stay at full", 2051, Bar(40, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen(true);
    screen.frontEnd.ResetProgress(0, 2048, 1);
    screen.frontEnd.SetStatusText(CoreText(kStartTransferText));
    screen.frontEnd.Show();
    for (int step = 0; step < c.steps; ++step) {
      screen.frontEnd.StepProgress();
    }
    const std::string text = screen.out.str();
    EXPECT_EQ(text.rfind("Datenübertragung am Aladin starten!\n", 0), 0u) << text;
    // Stops the case here if the output is too short, since the subtraction below would wrap
    // around and substr would throw.
    ASSERT_GE(text.size(), c.lastBar.size());
    EXPECT_EQ(text.substr(text.size() - c.lastBar.size()), c.lastBar);
    screen.frontEnd.Hide();
    EXPECT_EQ(screen.out.str().back(), '\n') << "the next output starts on a line of its own";
  }
}

TEST(TerminalFrontEnd, RedrawsOnlyWhenThePercentageChanges) {
  Screen screen(true);
  screen.frontEnd.ResetProgress(0, 2048, 1);
  screen.frontEnd.Show();
  for (int step = 0; step < 2051; ++step) {
    screen.frontEnd.StepProgress();
  }
  const std::string text = screen.out.str();
  // One carriage return for each value from 0 to 100; the three steps past 2048 add none.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 101);
}

TEST(TerminalFrontEnd, PrintsEachLabelOnceAndNoBarWhenNotATerminal) {
  Screen screen(false);
  screen.frontEnd.ResetProgress(0, 2048, 1);
  screen.frontEnd.SetStatusText(CoreText(kStartTransferText));
  screen.frontEnd.Show();
  screen.frontEnd.SetStatusText(CoreText(kReceivingText));
  screen.frontEnd.StepProgress();
  // Repeats the label already shown, which must add no second line.
  screen.frontEnd.SetStatusText(CoreText(kReceivingText));
  screen.frontEnd.StepProgress();
  screen.frontEnd.Hide();
  EXPECT_EQ(screen.out.str(),
            "Datenübertragung am Aladin starten!\n"
            "    Empfange Daten vom Aladin !    \n");
}

// A silent device is said once a reception, below the bar, however often it falls silent; the
// next reception says it again.
TEST(TerminalFrontEnd, SaysASilenceOnceAReceptionOnALineOfItsOwn) {
  Screen screen(true);
  screen.frontEnd.ResetProgress(0, 2048, 1);
  screen.frontEnd.Show();
  // 41 is the first step that reaches 2 %: 4100 / 2048 is just over 2, while 4000 / 2048 is still
  // below it.
  for (int i = 0; i < 41; ++i) {
    screen.frontEnd.StepProgress();
  }
  screen.frontEnd.ShowSilence(true);
  screen.frontEnd.ShowSilence(false);
  screen.frontEnd.ShowSilence(true);
  const std::string once = screen.out.str();
  EXPECT_EQ(once.substr(once.rfind(']')),
            "] 2 %\nSeit 5 Sekunden kommen keine Daten. Kabel prüfen oder abbrechen.\n");
  // The reset alone starts the next reception and lets the message appear again, without another
  // call of Show.
  screen.frontEnd.ResetProgress(0, 2048, 1);
  screen.frontEnd.ShowSilence(true);
  const std::string again = screen.out.str().substr(once.size());
  EXPECT_EQ(again, "Seit 5 Sekunden kommen keine Daten. Kabel prüfen oder abbrechen.\n");
}

TEST(TerminalFrontEnd, NothingIsShownBeforeTheWindowIs) {
  Screen screen(true);
  screen.frontEnd.ResetProgress(0, 2048, 1);
  screen.frontEnd.SetStatusText(CoreText(kStartTransferText));
  // With the bar switched on, this step would draw if the window were shown.
  screen.frontEnd.StepProgress();
  EXPECT_EQ(screen.out.str(), "");
}

}  // namespace
}  // namespace yaro
