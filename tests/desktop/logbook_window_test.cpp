// "Optionen" → "Tauchbuch…": the whole logbook of an archive in a folder of the test's own
// (XDG_DATA_HOME), two computers, a profile that only an older download still holds and a damaged
// file; the lines are yaro-cli history's, the profile window shows the dive of the line, and the
// UDDF file of the whole history is yaro-cli history --uddf's, never written over another file.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>
#include <sstream>

#include "archive/archive_names.h"
#include "archive_builder.h"
#include "archive_on_disk/archive_history.h"
#include "archive_on_disk/archive_store.h"
#include "cli/history_command.h"
#include "decoding/profile_samples.h"
#include "desktop/logbook_window.h"
#include "desktop/profile_view.h"
#include "desktop/profile_window.h"
#include "divelist/profile_caption.h"
#include "english_texts.h"
#include "program_fixture.h"
#include "regional/regional_settings.h"
#include "support/one_year_plan.h"
#include "support/uddf_reading.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;
using testing::OneYearPlan;
using testing::ProgramTest;

// getline drops the line break and reports no further line after a final one: "a\nb\n" gives two
// entries, and an empty text gives an empty list, which the tests read as nothing printed.
QStringList Lines(const std::string& text) {
  QStringList lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.append(QString::fromStdString(line));
  }
  return lines;
}

class LogbookWindowTest : public ProgramTest {
 protected:
  void SetUp() override {
    // The settings must be there before Start, or the disclaimer of a first start would come up
    // with no answer queued for it.
    WriteSettings(folder_.File("tauchen.log") + "\r\n\r\n1\r\n");
    Start();
  }

  fs::path ArchivePath() const { return dataHome_.path() / "data/yaro/archive"; }

  // Archives the downloads in the order the plan builds them. A later download can lack a profile
  // that an earlier one holds, which is what the profile tests look for.
  void Add(const tools::DiverYears& plan) {
    for (const tools::BuiltDownload& download : tools::BuildDiverYears(plan)) {
      ArchiveDownload(ArchivePath(), download.image,
                      {download.transferTime, download.merges, ListEnd::Accepted});
    }
  }

  // Two computers, the first's older downloads holding profiles its newest has forgotten, and
  // a file of the first cut short.
  void BuildTwoComputersAndADamagedFile() {
    // The last argument is the serial number, lowest byte first: 21 47 03 read backwards gives
    // 034721, the name of the computer's folder below. The second plan's 05 00 01 gives 010005.
    Add(OneYearPlan(12, 3, 4, {0x21, 0x47, 0x03}));
    Add(OneYearPlan(5, 1, 2, {0x05, 0x00, 0x01}));
    // 100 bytes instead of the 2051 of a memory image, so reading has to pass the file over and
    // name it while the other downloads still count.
    testing::WriteText((ArchivePath() / "034721" / "2010-01-01_00-00-00.bin").string(),
                       std::string(100, '\x55'));
  }

  // A missing window is recorded as a failure and then thrown, because the method returns a
  // reference and has nothing to refer to; GoogleTest ends the test at the exception.
  LogbookWindow& OpenLogbook() {
    MenuItem("logbookAction").trigger();
    auto* window = Main().findChild<LogbookWindow*>();
    if (window == nullptr) {
      ADD_FAILURE() << "no Tauchbuch window";
      throw std::runtime_error("no window");
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return *window;
  }

  // What yaro-cli history prints for the same archive: its lines and its lines on stderr.
  std::pair<QStringList, QStringList> CliHistory(cli::Options options = {}) const {
    // The options are a copy, so a caller can preset uddf and the command and separator set here
    // do not reach its own object.
    options.command = cli::Command::History;
    // The lines hold decimal numbers, so the command must be given the region's separator to match
    // the window's text.
    options.decimalSeparator = RegionalDecimalSeparator();
    std::ostringstream out;
    std::ostringstream err;
    // A damaged file is no failure of the command: it still returns 0 and names the file on err.
    EXPECT_EQ(cli::RunHistory(options, ArchivePath(), out, err), 0);
    return {Lines(out.str()), Lines(err.str())};
  }

  // The heading and every line, as the window shows them.
  QStringList WindowLines(LogbookWindow& window) {
    // The heading goes first because the command prints it as its first line; the two lists can
    // then be compared whole.
    QStringList lines = {Control<QLabel>(window, "columnHeadingsLabel").text()};
    auto& list = Control<QListWidget>(window, "diveList");
    for (int row = 0; row < list.count(); ++row) {
      lines.append(list.item(row)->text());
    }
    return lines;
  }

  // Finds the profile window whether it is shown or hidden, so callers must test its visibility
  // themselves.
  ProfileWindow& Profile(LogbookWindow& window) {
    auto* profile = window.findChild<ProfileWindow*>();
    if (profile == nullptr) {
      ADD_FAILURE() << "no profile window";
      throw std::runtime_error("no profile window");
    }
    return *profile;
  }

  // The file's name typed into the dialog, then the box that follows answered and recorded.
  void SaveUddf(LogbookWindow& window, const std::string& path) {
    // Both answers are queued before the click, since click() does not return until the file
    // dialog and the box after it are answered. The path is captured by value; the ASSERT leaves
    // just this handler, not the test.
    script_.OnModal<QFileDialog>([path](QFileDialog& dialog) {
      auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromStdString(path));
      QTest::keyClick(name, Qt::Key_Return);
    });
    script_.AnswerMessage();
    Control<QPushButton>(window, "uddfButton").click();
    EXPECT_TRUE(script_.Done());
  }

  // Must stay declared before xdgDataHome_, whose initializer takes its path from this folder.
  // Both are ready before SetUp starts the program, which therefore finds the test's archive and
  // not the user's.
  testing::TempFolder dataHome_;
  testing::ScopedVariable xdgDataHome_{"XDG_DATA_HOME", dataHome_.File("data")};
};

struct ArchiveCase {
  const char* name;
  bool twoComputersAndADamagedFile;
};

// GoogleTest finds this by argument type and prints the name in its messages in place of the raw
// bytes of the struct.
void PrintTo(const ArchiveCase& c, std::ostream* out) {
  *out << c.name;
}

class LogbookListTest : public LogbookWindowTest,
                        public ::testing::WithParamInterface<ArchiveCase> {};

TEST_P(LogbookListTest, ShowsTheLinesOfTheCommandLineHistory) {
  if (GetParam().twoComputersAndADamagedFile) {
    BuildTwoComputersAndADamagedFile();
  }
  LogbookWindow& window = OpenLogbook();
  const auto [cliLines, cliLeftOut] = CliHistory();

  EXPECT_EQ(window.windowTitle(), "Tauchbuch");
  // Ties the command's stderr to the case first. Otherwise the comparisons below would also hold
  // if the command and the window both kept silent about the damaged file.
  EXPECT_EQ(cliLeftOut.isEmpty(), !GetParam().twoComputersAndADamagedFile)
      << "the damaged file is named";
  EXPECT_EQ(WindowLines(window), cliLines);
  auto& leftOut = Control<QPlainTextEdit>(window, "leftOutText");
  EXPECT_EQ(leftOut.isVisible(), !cliLeftOut.isEmpty());
  EXPECT_EQ(leftOut.toPlainText(), cliLeftOut.join('\n'));
  if (leftOut.isVisible()) {
    // bottom() is the last pixel row of the list, so a strictly smaller value means that the two
    // do not overlap.
    EXPECT_LT(Control<QListWidget>(window, "diveList").geometry().bottom(), leftOut.y())
        << "the list leaves the text its room";
  }
}

INSTANTIATE_TEST_SUITE_P(LogbookWindowTest, LogbookListTest,
                         ::testing::Values(ArchiveCase{"TwoComputersAndADamagedFile", true},
                                           ArchiveCase{"EmptyArchive", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogbookWindowTest, SaysInEnglishWhatIsLeftOut) {
  BuildTwoComputersAndADamagedFile();
  // Installed after the program has started in German but before the logbook is opened, so the
  // window's texts are made while the English ones are in force.
  const testing::EnglishTexts english;
  ASSERT_TRUE(english.Installed());
  LogbookWindow& window = OpenLogbook();
  EXPECT_EQ(
      Control<QPlainTextEdit>(window, "leftOutText").toPlainText(),
      "The file " +
          QString::fromStdString((ArchivePath() / "034721" / "2010-01-01_00-00-00.bin").string()) +
          " is not a memory image: 100 instead of 2051 bytes. It is passed over.");
}

TEST_F(LogbookWindowTest, AnEmptyArchiveSaysSoAndOffersNoProfile) {
  LogbookWindow& window = OpenLogbook();
  auto& list = Control<QListWidget>(window, "diveList");
  // The notice is itself an item of the list. It can be selected like a dive, so the buttons and
  // Enter have to tell it from one; with no item at all, item(0) below would be null.
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.item(0)->text(), "Im Archiv ist kein Tauchgang.");
  list.setCurrentRow(0);
  EXPECT_FALSE(Control<QPushButton>(window, "profileButton").isEnabled());
  EXPECT_FALSE(Control<QPushButton>(window, "uddfButton").isEnabled());
  // Enter is tried as well as the button, because a disabled button alone does not keep the key
  // from opening a profile.
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_FALSE(Profile(window).isVisible());
}

// The four ways to the profile, each on the line of a dive whose profile only an older download
// still holds.
struct ProfileWay {
  const char* name;
  // A plain function pointer is enough, because the lambdas of the cases capture nothing and get
  // all they need as arguments.
  void (*show)(LogbookWindow& window, QListWidget& list, int row);
};

void PrintTo(const ProfileWay& way, std::ostream* out) {
  *out << way.name;
}

class LogbookProfileTest : public LogbookWindowTest,
                           public ::testing::WithParamInterface<ProfileWay> {};

TEST_P(LogbookProfileTest, ShowsTheProfileOfTheLinesDiveAndFollowsTheSelection) {
  BuildTwoComputersAndADamagedFile();
  // Read straight from the archive to find the wanted dives. Their index in history.dives is then
  // used as the row, so the list must show the dives in this order, one to a row.
  const ArchiveHistory read = ReadArchiveHistory(ArchivePath());
  const auto& dives = read.history.dives;
  // A smaller profileDownload than entryDownload means that the dive's entry comes from a later
  // download than its profile. Taking both from the newest download would lose this profile.
  const auto fromAnOlder = std::find_if(dives.begin(), dives.end(), [](const HistoryDive& dive) {
    return dive.dive.profile && dive.profileDownload < dive.entryDownload;
  });
  const auto without = std::find_if(dives.begin(), dives.end(),
                                    [](const HistoryDive& dive) { return !dive.dive.profile; });
  // Both dives must exist before the iterators are dereferenced or turned into rows; a change to
  // the plans that loses one stops the test here.
  ASSERT_NE(fromAnOlder, dives.end());
  ASSERT_NE(without, dives.end());

  LogbookWindow& window = OpenLogbook();
  auto& list = Control<QListWidget>(window, "diveList");
  GetParam().show(window, list, static_cast<int>(fromAnOlder - dives.begin()));
  ProfileWindow& profile = Profile(window);
  ASSERT_TRUE(QTest::qWaitFor([&profile] { return profile.isVisible(); }));
  EXPECT_EQ(profile.windowTitle().toStdString(), ProfileCaption(fromAnOlder->dive));
  EXPECT_EQ(profile.view().points(), ProfilePoints(fromAnOlder->dive.profile->bytes));

  // Nothing asks for the profile again here: the window already open has to follow the current
  // row, and it must drop the old curve when the new dive has none.
  list.setCurrentRow(static_cast<int>(without - dives.begin()));
  EXPECT_EQ(profile.windowTitle().toStdString(), ProfileCaption(without->dive));
  EXPECT_TRUE(profile.view().points().empty());
  EXPECT_EQ(Control<QLabel>(profile, "messageLabel").text(), kNoProfileText.German());
}

INSTANTIATE_TEST_SUITE_P(
    LogbookWindowTest, LogbookProfileTest,
    ::testing::Values(ProfileWay{"DoubleClick",
                                 [](LogbookWindow&, QListWidget& list, int row) {
                                   list.setCurrentRow(row);
                                   // The signal is emitted directly, so this covers what the
                                   // window does on a double click and not the position of the
                                   // mouse over the row.
                                   emit list.itemDoubleClicked(list.item(row));
                                 }},
                      ProfileWay{"Enter",
                                 [](LogbookWindow&, QListWidget& list, int row) {
                                   list.setCurrentRow(row);
                                   QTest::keyClick(&list, Qt::Key_Return);
                                 }},
                      ProfileWay{"ProfileButton",
                                 [](LogbookWindow& window, QListWidget& list, int row) {
                                   list.setCurrentRow(row);
                                   window.findChild<QPushButton*>("profileButton")->click();
                                 }},
                      ProfileWay{"CtrlP",
                                 [](LogbookWindow&, QListWidget& list, int row) {
                                   list.setCurrentRow(row);
                                   QTest::keyClick(&list, Qt::Key_P, Qt::ControlModifier);
                                 }},
                      ProfileWay{"F6",
                                 [](LogbookWindow&, QListWidget& list, int row) {
                                   list.setCurrentRow(row);
                                   QTest::keyClick(&list, Qt::Key_F6);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// F6 takes the keys to the profile window and back, as in the dive list.
TEST_F(LogbookWindowTest, F6MovesTheKeysToTheProfileAndBack) {
  BuildTwoComputersAndADamagedFile();
  LogbookWindow& window = OpenLogbook();
  auto& list = Control<QListWidget>(window, "diveList");
  list.setCurrentRow(0);
  QTest::keyClick(&list, Qt::Key_F6);
  ProfileWindow& profile = Profile(window);
  // The window system activates windows in its own time, so both changes are waited for.
  EXPECT_TRUE(QTest::qWaitFor([&profile] { return QApplication::activeWindow() == &profile; }));
  // Sent to the window and not to a widget, so the key reaches whatever has the focus there, as a
  // real key press does.
  QTest::keyClick(profile.windowHandle(), Qt::Key_F6);
  EXPECT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }));
  EXPECT_TRUE(profile.isVisible());
}

TEST_F(LogbookWindowTest, SavesTheWholeHistoryAsTheCommandLineDoes) {
  BuildTwoComputersAndADamagedFile();
  LogbookWindow& window = OpenLogbook();
  const std::string saved = folder_.File("tauchbuch.uddf");
  SaveUddf(window, saved);
  cli::Options options;
  // A second name, because the command and the window would otherwise meet each other's file, and
  // an existing file is not replaced.
  options.uddf = folder_.File("cli.uddf");
  CliHistory(options);

  ASSERT_EQ(script_.messages.size(), 1u);
  EXPECT_EQ(script_.messages[0].text.toStdString(),
            "Die UDDF-Datei " + saved + " wurde geschrieben.");
  EXPECT_EQ(script_.messages[0].owner, &window)
      << "the focus would go back to the main window behind the Tauchbuch";
  const QByteArray document = QByteArray::fromStdString(testing::ReadText(saved));
  // Byte for byte the same although the two files have different names, so the name must not find
  // its way into the document.
  EXPECT_EQ(document.toStdString(), testing::ReadText(options.uddf));
  const testing::ProcessResult valid = testing::ValidateAgainstSchema(document);
  EXPECT_EQ(valid.exitCode, 0) << valid.err;
  const auto elements = testing::ReadElements(document);
  // 010005 comes first although 034721 was archived first: the order of the computers in the
  // document does not follow the order of archiving.
  EXPECT_EQ(testing::TextsAt(elements, "uddf/diver/owner/equipment/divecomputer/serialnumber"),
            (std::vector<std::string>{"010005", "034721"}));
  const auto dives = std::count_if(elements.begin(), elements.end(), [](const auto& element) {
    return element.path == "uddf/profiledata/repetitiongroup/dive";
  });
  // One dive element for each row. A dive that several downloads hold must therefore be written
  // once.
  EXPECT_EQ(dives, Control<QListWidget>(window, "diveList").count());
}

TEST_F(LogbookWindowTest, NeverWritesOverAnExistingFile) {
  BuildTwoComputersAndADamagedFile();
  LogbookWindow& window = OpenLogbook();
  const std::string existing = folder_.File("tauchbuch.uddf");
  testing::WriteText(existing, "the diver's own");
  SaveUddf(window, existing);

  ASSERT_EQ(script_.messages.size(), 1u);
  EXPECT_EQ(script_.messages[0].text.toStdString(),
            "Fehler: Datei existiert!\nDie Datei " + existing + " wird nicht ersetzt.");
  // The message alone would not show that the file was left as it was, so its content is compared
  // too.
  EXPECT_EQ(testing::ReadText(existing), "the diver's own");
}

// An archive that cannot be read shows no empty list: the box names it, and a Tauchbuch open
// before is closed rather than left showing the list read before.
TEST_F(LogbookWindowTest, NamesAnArchiveThatCannotBeReadInsteadOfAnEmptyList) {
  LogbookWindow& window = OpenLogbook();
  // A plain file in the folder's place cannot be read as an archive even by root, which withdrawn
  // permissions would not ensure. The parent is created in case the empty archive has left no
  // folder behind.
  fs::remove_all(ArchivePath());
  fs::create_directories(ArchivePath().parent_path());
  testing::WriteText(ArchivePath().string(), "not a folder");
  script_.AnswerMessage();
  MenuItem("logbookAction").trigger();
  EXPECT_TRUE(script_.Done());
  ASSERT_EQ(script_.messages.size(), 1u);
  EXPECT_EQ(
      script_.messages[0].text.toStdString(),
      "Das Archiv " + ArchivePath().string() + " kann nicht gelesen werden: Es ist kein Ordner.");
  // The reference is still used here, so the program has to hide the old window and not destroy it
  // at once.
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace yaro
