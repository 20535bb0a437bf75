// Ctrl+C, SIGTERM and SIGHUP as a button of the event loop.
#include "cli/ctrl_c_button.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <csignal>

namespace yaro {
namespace {

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "yaro-test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
}

class CtrlCButtonSignals : public ::testing::TestWithParam<int> {};

// The handler of the signal only wakes the loop; the press runs with the loop's other events.
TEST_P(CtrlCButtonSignals, PressTheButtonWhenTheEventLoopRuns) {
  EnsureApplication();
  const int signal = GetParam();
  QEventLoop loop;
  int presses = 0;
  const CtrlCButton button([&] {
    ++presses;
    loop.quit();
  });
  std::raise(signal);
  EXPECT_EQ(presses, 0) << "the signal itself touches no state";
  EXPECT_EQ(button.PressedBy(), 0);
  QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
  ASSERT_EQ(loop.exec(), 0) << "no press within ten seconds";
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(button.PressedBy(), signal);
}

// SIGHUP is left out: a test run under nohup ignores it, and so does the button then.
INSTANTIATE_TEST_SUITE_P(Signals, CtrlCButtonSignals, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) {
                           return std::string(info.param == SIGINT ? "CtrlC" : "Term");
                         });

// The press that came with the last byte of an image, before the loop could handle it.
TEST(CtrlCButton, APressNotYetHandledCanBeTakenWithoutTheLoop) {
  EnsureApplication();
  int presses = 0;
  CtrlCButton button([&presses] { ++presses; });
  EXPECT_FALSE(button.TakeWaitingPress()) << "no press yet";
  std::raise(SIGINT);
  EXPECT_TRUE(button.TakeWaitingPress());
  EXPECT_EQ(button.PressedBy(), SIGINT);
  EXPECT_FALSE(button.TakeWaitingPress()) << "a press is taken once";
  EXPECT_EQ(presses, 0) << "taken, not handled";
}

TEST(CtrlCButton, GivesTheSignalsBackWhenItGoes) {
  EnsureApplication();
  {
    const CtrlCButton button([] {});
  }
  struct sigaction now {};
  ::sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL) << "Ctrl+C ends the program again";
}

}  // namespace
}  // namespace yaro
