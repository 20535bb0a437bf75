// "Nur neue Tauchgänge speichern" on the desktop, against yaro-sim on a pseudo-terminal, with
// earlier downloads put into an archive of the test's own (XDG_DATA_HOME): the list shows every
// dive and the status lines (the list's own and the main window's) the number of new ones, also
// after a merge; the logbook and the UDDF file take only the new dives of the list as the merges
// leave it; without one nothing is written and a message says so.
#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <numeric>

#include "archive_on_disk/archive_reading.h"
#include "archive_on_disk/archive_store.h"
#include "archive_transfer_fixture.h"
#include "support/earlier_sample_downloads.h"
#include "support/serial_sim.h"
#include "support/uddf_reading.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;
using testing::FarAway;
using testing::ReadBytes;
using testing::ReadText;
using testing::SampleDives;
using testing::SerialSim;
using testing::WithOtherNewestDives;
using testing::WriteText;

// The dive numbers of a logbook file's records, in their order: a 12-byte header, then per dive a
// 52-byte record (its number at 36, its profile's length at 50, both little-endian) and the
// profile bytes.
std::vector<int> LogbookDiveNumbers(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  std::vector<int> numbers;
  std::size_t at = 12;
  while (at + 52 <= bytes.size()) {
    numbers.push_back(bytes[at + 36] + 256 * bytes[at + 37]);
    at += 52 + static_cast<std::size_t>(bytes[at + 50] + 256 * bytes[at + 51]);
  }
  EXPECT_EQ(at, bytes.size()) << "records that fill the file";
  EXPECT_EQ(bytes.size() < 8 ? -1 : bytes[6] + 256 * bytes[7], static_cast<int>(numbers.size()))
      << "the header's dive count";
  return numbers;
}

long UddfDives(const std::string& path) {
  const auto elements = testing::ReadElements(QByteArray::fromStdString(ReadText(path)));
  return std::count_if(elements.begin(), elements.end(), [](const auto& element) {
    return element.path == "uddf/profiledata/repetitiongroup/dive";
  });
}

// The newest count of the dives 1 to last, oldest first.
std::vector<int> Newest(int count, int last) {
  std::vector<int> numbers(static_cast<std::size_t>(count));
  std::iota(numbers.begin(), numbers.end(), last - count + 1);
  return numbers;
}

class OnlyNewFixture : public testing::ArchiveTransferFixture {
 protected:
  // The program with the computer at COM1, a logbook path in a folder that is there, a UDDF file
  // beside it and only the new dives chosen.
  void StartWith(const SerialSim& computer) {
    WriteText(folder_.File("YARO-UDDF.CFG"), "1\r\n");
    WriteText(folder_.File("YARO-NEU.CFG"), "1\r\n");
    ArchiveTransferFixture::StartWith(computer, LogFile());
    ASSERT_TRUE(MenuItem("onlyNewAction").isChecked());
  }

  // An earlier download whose list ended so, its newest dives others than the sample's.
  void PutEarlierDownload(int otherNewestDives, ListEnd end, int second = 0) {
    ArchiveDownload(Archive(), WithOtherNewestDives(otherNewestDives), {FarAway(second), {}, end});
  }

  // The list accepted as soon as it is shown, the status line kept as it was then.
  void AcceptTheList(QString& shown) {
    script_.OnModal<DiveListDialog>([this, &shown](DiveListDialog& dialog) {
      shown = StatusLine();
      Control<QPushButton>(dialog, "okButton").click();
    });
  }

  std::string UddfFile() const { return folder_.File("neu.uddf"); }
  QString StatusLine() { return Main().statusBar()->currentMessage(); }
  // The status line below the list's buttons, where the diver looks while the list is open; empty
  // when it is not shown.
  QString DialogStatusLine(DiveListDialog& dialog) {
    const auto& line = Control<QLabel>(dialog, "statusLine");
    return line.isVisibleTo(&dialog) ? line.text() : QString();
  }
};

struct OnlyNewCase {
  const char* name;
  int earlierOtherNewestDives;  // an accepted earlier download without so many of the newest; -1
                                // for none
  bool mergeTheNewest;          // into the one before it, by a double-click
  const char* shownAtFirst;     // the status line when the list opens
  const char* shownAtTheEnd;    // and when it is answered
  int newestWritten;            // the dives the files take: the newest of the list so many
};

void PrintTo(const OnlyNewCase& c, std::ostream* out) {
  *out << c.name;
}

class OnlyNewTransferTest : public OnlyNewFixture,
                            public ::testing::WithParamInterface<OnlyNewCase> {};

TEST_P(OnlyNewTransferTest, ShowsEveryDiveAndWritesOnlyTheNewOnesOfTheList) {
  const OnlyNewCase& c = GetParam();
  if (c.earlierOtherNewestDives >= 0) {
    PutEarlierDownload(c.earlierOtherNewestDives, ListEnd::Accepted);
  }
  SerialSim computer({"--fast"});
  StartWith(computer);
  SendWhenAsked(computer);
  int lines = 0;
  QString atFirst;
  QString atTheEnd;
  QString inTheListAtFirst;
  QString readAtFirst;
  QString inTheListAtTheEnd;
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) {
    auto& list = Control<QListWidget>(dialog, "diveList");
    lines = list.count();
    atFirst = StatusLine();
    inTheListAtFirst = DialogStatusLine(dialog);
    readAtFirst = QAccessible::queryAccessibleInterface(&dialog)->text(QAccessible::Description);
    if (c.mergeTheNewest) {
      testing::DoubleClickLine(list, 0);
    }
    atTheEnd = StatusLine();
    inTheListAtTheEnd = DialogStatusLine(dialog);
    Control<QPushButton>(dialog, "okButton").click();
  });
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_TRUE(script_.messages.empty());
  EXPECT_EQ(lines, SampleDives() + 1) << "every dive and the separator";
  EXPECT_EQ(atFirst, c.shownAtFirst);
  EXPECT_EQ(atTheEnd, c.shownAtTheEnd);
  EXPECT_EQ(inTheListAtFirst, c.shownAtFirst);
  EXPECT_EQ(readAtFirst, c.shownAtFirst) << "what a screen reader says of the dialog";
  EXPECT_EQ(inTheListAtTheEnd, c.shownAtTheEnd);
  const int listed = SampleDives() - (c.mergeTheNewest ? 1 : 0);
  EXPECT_EQ(LogbookDiveNumbers(LogFile()), Newest(c.newestWritten, listed));
  EXPECT_EQ(UddfDives(UddfFile()), c.newestWritten);
  EXPECT_EQ(Ends(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    OnlyNewFixture, OnlyNewTransferTest,
    ::testing::Values(OnlyNewCase{"AnEmptyArchiveMakesEveryDiveNew", -1, false, "8 neue Tauchgänge",
                                  "8 neue Tauchgänge", 8},
                      OnlyNewCase{"AnEarlierDownloadWithoutTheNewestThree", 3, false,
                                  "3 neue Tauchgänge", "3 neue Tauchgänge", 3},
                      OnlyNewCase{"TwoNewDivesMergedAreOne", 3, true, "3 neue Tauchgänge",
                                  "2 neue Tauchgänge", 2},
                      OnlyNewCase{"ANewDiveMergedIntoAnOldOneMakesItNew", 1, true,
                                  "1 neuer Tauchgang", "1 neuer Tauchgang", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnlyNewFixture, WithNoNewDiveNothingIsWrittenAndTheDiverIsToldSo) {
  PutEarlierDownload(0, ListEnd::Accepted);
  SerialSim computer({"--fast"});
  StartWith(computer);
  SendWhenAsked(computer);
  QString shown;
  AcceptTheList(shown);
  script_.AnswerMessage();
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(shown, "0 neue Tauchgänge");
  EXPECT_EQ(script_.MessageTexts(),
            std::vector<QString>{"Keine neuen Tauchgänge: Es wird keine Datei geschrieben."});
  EXPECT_FALSE(fs::exists(LogFile()));
  EXPECT_FALSE(fs::exists(UddfFile()));
  EXPECT_EQ(Ends(), 0) << "back to the main window";
  EXPECT_TRUE(Main().isVisible());
  EXPECT_TRUE(TransferButton().isEnabled());
  const ArchiveContents archived = ReadArchive(Archive(), "034721");
  ASSERT_EQ(archived.downloads.size(), 2u);
  EXPECT_EQ(archived.downloads.front().record.end, ListEnd::Accepted)
      << "this download, the oldest by name: every dive it holds is in a file";
}

// Only an accepted list with its files written counts; a damaged file of the archive is named and
// left out, so that at worst a dive is written again.
TEST_F(OnlyNewFixture, ListsNotAcceptedAndUnreadableFilesDoNotCount) {
  PutEarlierDownload(0, ListEnd::Cancelled, 0);
  PutEarlierDownload(0, ListEnd::NotWritten, 1);
  PutEarlierDownload(0, ListEnd::Open, 2);
  WriteText((Archive() / "034721" / "2031-06-01_08-00-03.bin").string(), "kaputt");
  SerialSim computer({"--fast"});
  StartWith(computer);
  SendWhenAsked(computer);
  QString shown;
  QString inTheList;
  script_.OnModal<DiveListDialog>([this, &shown, &inTheList](DiveListDialog& dialog) {
    shown = StatusLine();
    inTheList = DialogStatusLine(dialog);
    Control<QPushButton>(dialog, "okButton").click();
  });
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_TRUE(inTheList.startsWith("8 neue Tauchgänge\nDie Datei ")) << inTheList.toStdString();
  EXPECT_TRUE(inTheList.contains("2031-06-01_08-00-03.bin ist kein Speicherabbild"))
      << inTheList.toStdString();
  // The unreadable file is named beside the count, as yaro-cli names it.
  EXPECT_TRUE(shown.startsWith("8 neue Tauchgänge – Die Datei ")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("2031-06-01_08-00-03.bin ist kein Speicherabbild"))
      << shown.toStdString();
  EXPECT_EQ(LogbookDiveNumbers(LogFile()), Newest(8, 8));
}

// Without only the new dives chosen the list has no status line and the form's size.
TEST_F(OnlyNewFixture, WithoutTheChoiceTheListHasNoStatusLine) {
  SerialSim computer({"--fast"});
  ArchiveTransferFixture::StartWith(computer, LogFile());
  ASSERT_FALSE(MenuItem("onlyNewAction").isChecked());
  SendWhenAsked(computer);
  QString inTheList = "not looked at";
  int height = 0;
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) {
    inTheList = DialogStatusLine(dialog);
    height = dialog.height();
    Control<QPushButton>(dialog, "okButton").click();
  });
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(inTheList, "");
  EXPECT_EQ(height, 326);
}

// The archive turned off keeps this download out of it, but the earlier ones still count.
TEST_F(OnlyNewFixture, WithTheArchiveTurnedOffTheArchiveIsStillRead) {
  PutEarlierDownload(3, ListEnd::Accepted);
  WriteText(folder_.File("YARO-ARCHIV.CFG"), "0\r\n");
  SerialSim computer({"--fast"});
  StartWith(computer);
  SendWhenAsked(computer);
  script_.OnModal<DiveListDialog>(
      [&](DiveListDialog& dialog) { Control<QPushButton>(dialog, "okButton").click(); });
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(LogbookDiveNumbers(LogFile()), Newest(3, 8));
  EXPECT_EQ(ReadArchive(Archive(), "034721").downloads.size(), 1u) << "nothing archived";
}

// A file where the archive's folder would be: nothing earlier to count, and the failure to archive
// stays in the status line beside the number.
TEST_F(OnlyNewFixture, AnArchiveThatCannotBeMadeLeavesEveryDiveNewAndIsTold) {
  fs::create_directories(dataHome_.File("data"));
  WriteText(dataHome_.File("data/yaro"), "kein Ordner");
  SerialSim computer({"--fast"});
  StartWith(computer);
  SendWhenAsked(computer);
  QString shown;
  AcceptTheList(shown);
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_TRUE(script_.messages.empty());
  EXPECT_TRUE(shown.startsWith("8 neue Tauchgänge – Die Übertragung wird nicht archiviert: "))
      << shown.toStdString();
  // Nor can it be read: not an empty one, and that is said too.
  EXPECT_TRUE(shown.endsWith(" Das Archiv " + QString::fromStdString(Archive().string()) +
                             " kann nicht gelesen werden: Ein Teil des Pfads ist kein Ordner. "
                             "Jeder Tauchgang gilt als neu."))
      << shown.toStdString();
  EXPECT_EQ(LogbookDiveNumbers(LogFile()), Newest(8, 8));
}

TEST_F(OnlyNewFixture, IsOffUntilChosenAndTheChoiceIsRememberedAcrossARestart) {
  WriteSettings(LogFile() + "\r\n\r\n0\r\n");
  Start();
  QAction& onlyNew = MenuItem("onlyNewAction");
  EXPECT_TRUE(onlyNew.isCheckable());
  EXPECT_FALSE(onlyNew.isChecked()) << "off without YARO-NEU.CFG";
  EXPECT_FALSE(fs::exists(folder_.File("YARO-NEU.CFG"))) << "nothing written by the start";
  onlyNew.trigger();
  EXPECT_TRUE(State().onlyNewDives);
  EXPECT_EQ(ReadText(folder_.File("YARO-NEU.CFG")), "1\r\n") << "saved when chosen";
  MenuItem("exitAction").trigger();
  EXPECT_EQ(Settings(), LogFile() + "\r\n\r\n0\r\n") << "YARO.CFG keeps its three lines";

  Start();
  EXPECT_TRUE(MenuItem("onlyNewAction").isChecked()) << "remembered across a restart";
  MenuItem("onlyNewAction").trigger();
  EXPECT_EQ(ReadText(folder_.File("YARO-NEU.CFG")), "0\r\n");
}

}  // namespace
}  // namespace yaro
