// "Zusätzlich als UDDF speichern" in the options menu, and YARO-UDDF.CFG that remembers it apart
// from YARO.CFG.
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <filesystem>

#include "program_fixture.h"

namespace yaro {
namespace {

using testing::ProgramTest;
using testing::ReadText;
using testing::WriteText;

class UddfChoiceTest : public ProgramTest {
 protected:
  // Looks the item up at each call rather than keeping it, as the restart test calls Start()
  // several times.
  QAction& UddfItem() { return MenuItem("uddfAction"); }
  std::string ChoicePath() const { return folder_.File("YARO-UDDF.CFG"); }
};

TEST_F(UddfChoiceTest, IsACheckableEntryOfTheOptionsMenuAfterThePaths) {
  // Settings written before Start() make this an ordinary start; without them the disclaimer would
  // come up, as in the last test.
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  Start();
  auto& options = Control<QMenu>(Main(), "optionsMenu");
  QStringList texts;
  for (const QAction* action : options.actions()) {
    // A separator is noted as "-" so that its place in the order is compared too.
    texts.push_back(action->isSeparator() ? "-" : action->text());
  }
  EXPECT_EQ(
      texts,
      (QStringList{"Pfad zur .log &Datei", "Pfad zum &Programm", "Zusätzlich als &UDDF speichern",
                   "Übertragungen &archivieren", "Nur &neue Tauchgänge speichern",
                   "Archivierte Übertragung ö&ffnen…", "&Tauchbuch…", "-", "&Beenden"}));
  EXPECT_TRUE(UddfItem().isCheckable());
  EXPECT_FALSE(UddfItem().isChecked()) << "off without YARO-UDDF.CFG";
  EXPECT_FALSE(State().uddfExport);
  EXPECT_FALSE(std::filesystem::exists(ChoicePath())) << "nothing written by the start";
}

TEST_F(UddfChoiceTest, IsRememberedInItsOwnFileAcrossARestart) {
  WriteSettings("a.log\r\nprog\r\n0\r\n");
  Start();
  UddfItem().trigger();
  EXPECT_TRUE(UddfItem().isChecked());
  EXPECT_TRUE(State().uddfExport);
  EXPECT_EQ(ReadText(ChoicePath()), "1\r\n") << "saved when chosen";
  MenuItem("exitAction").trigger();
  // The choice was on when the program ended, so a fourth line here would mean it had leaked into
  // YARO.CFG.
  EXPECT_EQ(Settings(), "a.log\r\nprog\r\n0\r\n") << "YARO.CFG keeps its three lines";

  Start();
  EXPECT_TRUE(UddfItem().isChecked());
  EXPECT_TRUE(State().uddfExport);
  // Triggering a checkable item toggles it, so this turns the choice off, which is stored as 0 and
  // not by deleting the file.
  UddfItem().trigger();
  EXPECT_FALSE(State().uddfExport);
  EXPECT_EQ(ReadText(ChoicePath()), "0\r\n");
  Main().close();
  EXPECT_EQ(Settings(), "a.log\r\nprog\r\n0\r\n");

  Start();
  EXPECT_FALSE(UddfItem().isChecked());
  std::vector<std::string> names = folder_.Names();
  // Sorted so that the folder's order does not matter; '-' comes before '.', which puts
  // YARO-UDDF.CFG first.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"YARO-UDDF.CFG", "YARO.CFG"})) << "no temporary file";
}

TEST_F(UddfChoiceTest, IsReadAtAFirstStartToo) {
  WriteText(ChoicePath(), "1\r\n");
  // Must be set before Start(), during which the disclaimer is answered.
  OnDisclaimer([](InformationDialog& disclaimer) { disclaimer.accept(); });
  Start();
  EXPECT_TRUE(script_.Done());
  EXPECT_TRUE(UddfItem().isChecked());
}

}  // namespace
}  // namespace yaro
