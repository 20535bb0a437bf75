// A bar stepped for each byte shows its value at most once an interval, the full bar and a reset
// at once, a value held back once the interval is over even when no step follows, and nothing
// after it was stopped.
#include "window_system/paced_progress.h"

#include <gtest/gtest.h>

#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

namespace {

using yaro::PacedProgress;
using namespace std::chrono_literals;

constexpr auto kInterval = 100ms;

struct PacedBar {
  QProgressBar bar;
  PacedProgress progress{bar, kInterval};
  QSignalSpy shown{&bar, &QProgressBar::valueChanged};
};

TEST(PacedProgressTest, StepsWithinAnIntervalAreShownOnceWhenItEnds) {
  PacedBar paced;
  paced.progress.Reset(0, 2048);
  paced.shown.clear();

  for (int step = 0; step < 500; ++step) {
    paced.progress.Advance(1);
  }
  EXPECT_LE(paced.shown.count(), 1);
  EXPECT_EQ(paced.progress.Value(), 500);

  // No step follows: the value held back comes all the same.
  ASSERT_TRUE(QTest::qWaitFor([&] { return paced.bar.value() == 500; }, 1000));
  EXPECT_LE(paced.shown.count(), 2);
}

TEST(PacedProgressTest, TheBarMovesAtMostOnceAnIntervalWhileStepped) {
  PacedBar paced;
  paced.progress.Reset(0, 1'000'000);
  paced.shown.clear();
  QElapsedTimer running;
  running.start();
  while (running.elapsed() < 5 * kInterval.count()) {
    paced.progress.Advance(1);
    QCoreApplication::processEvents();
  }
  // Five intervals: at most one value each, and one more where the last step ends late. It moves
  // while stepped, not only once the steps end (fewer where a loaded machine stalls the loop).
  EXPECT_GE(paced.shown.count(), 2);
  EXPECT_LE(paced.shown.count(), 6);
}

TEST(PacedProgressTest, TheFullBarAndAResetAreShownAtOnce) {
  PacedBar paced;
  paced.progress.Reset(0, 10);
  paced.progress.Advance(3);
  paced.progress.Advance(20);
  EXPECT_EQ(paced.bar.value(), 10);

  paced.progress.Reset(5, 50);
  EXPECT_EQ(paced.bar.minimum(), 5);
  EXPECT_EQ(paced.bar.maximum(), 50);
  EXPECT_EQ(paced.bar.value(), 5);
}

TEST(PacedProgressTest, AStoppedBarShowsNoValueHeldBack) {
  PacedBar paced;
  paced.progress.Reset(0, 100);
  paced.progress.Advance(1);
  paced.progress.Advance(1);
  paced.progress.Stop();
  QTest::qWait(3 * kInterval.count());
  EXPECT_LT(paced.bar.value(), 2);
}

}  // namespace
