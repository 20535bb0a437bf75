// The version that yaro prints and that its about box shows: the project's own.
#include <gtest/gtest.h>

#include <QLabel>

#include "desktop/information_dialog.h"
#include "support/child_process.h"

namespace yaro {
namespace {

const std::string kVersion = YARO_PROJECT_VERSION;

// No display and a platform that cannot start: a program that opened a window would fail.
testing::ChildOptions WithoutADisplay() {
  testing::ChildOptions options;
  options.environment = {"QT_QPA_PLATFORM=xcb", "DISPLAY=", "WAYLAND_DISPLAY="};
  return options;
}

TEST(ProgramVersion, YaroPrintsItWithoutAWindow) {
  const testing::ProcessResult result =
      testing::ChildProcess(YARO_PATH, {"--version"}, WithoutADisplay()).Finish();
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "yaro " + kVersion + "\n");
  EXPECT_EQ(result.err, "");
}

TEST(ProgramVersion, YaroIntoAFullDiskIsAnError) {
  testing::ChildOptions options = WithoutADisplay();
  options.out = testing::Stream::File("/dev/full");
  const testing::ProcessResult result =
      testing::ChildProcess(YARO_PATH, {"--version"}, options).Finish();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Die Ausgabe kann nicht geschrieben werden: Der Datenträger ist voll.\n");
}

TEST(ProgramVersion, TheAboutBoxShowsIt) {
  const InformationDialog box(InformationDialog::Form::AboutBox, nullptr);
  const auto* label = box.findChild<QLabel*>("versionLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text().toStdString(), "Version " + kVersion + " (Build: 355)");
}

}  // namespace
}  // namespace yaro
