// The main of the window tests: one application object on the offscreen platform, set up as the
// program sets up its own, and German regional settings.
#include <gtest/gtest.h>

#include <QApplication>

#include "window_system/application_setup.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  qputenv("LC_ALL", "de_DE.UTF-8");
  QApplication application(argc, argv);
  yaro::PrepareApplication(application);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
