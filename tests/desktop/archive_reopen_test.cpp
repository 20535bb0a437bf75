// "Optionen" → "Archivierte Übertragung öffnen…": an archived download in the dive list as if it
// had just arrived, at its own transfer time, the merges made then offered again, and a new
// logbook written from it; with XDG_DATA_HOME in a folder of the test's own.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "archive/dive_identity.h"
#include "decoding/decoded_transfer.h"
#include "divelist/dive_list.h"
#include "export/uddf_input.h"
#include "file_output/uddf_document.h"
#include "image/unpack.h"
#include "program_fixture.h"
#include "sample_image.h"
#include "support/sample_transfer.h"
#include "support/sample_uddf_input.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;
using testing::ProgramTest;
using testing::ReadBytes;
using testing::ReadText;
using testing::SampleImage;
using testing::WriteText;

constexpr int kSampleLines = 9;  // eight dives and the separator

// The merge of the newest dive into the one before it, as the first line's double-click made it.
std::string NewestMergeLine() {
  const MemoryImage image = SampleImage();
  const RememberedMerge merge =
      MergeToRemember(image, UnpackImage(image), DiveOfListIndex(kSampleLines, 0));
  return "merge " + IdentityText(merge.earlier) + " " + IdentityText(merge.later) + "\n";
}

// Named for one time, recorded at another: the list shows which one it took.
constexpr const char* kName = "2026-12-21_11-30-00";
constexpr const char* kRecordedDate = "20.12.2026  10:15";
constexpr const char* kNameDate = "21.12.2026  11:30";

std::string RecordWithTheMerge() {
  return "yaro-archive-record 1\ntransfer-time 2026-12-20 10:15:00\n" + NewestMergeLine() +
         "end not-written\n";
}

class ArchiveReopenTest : public ProgramTest {
 protected:
  void SetUp() override {
    fs::create_directories(DeviceFolder());
    WriteSettings(LogFile() + "\r\n\r\n1\r\n");
    Start();
  }

  fs::path DeviceFolder() const { return dataHome_.path() / "data/yaro/archive/034721"; }
  std::string LogFile() const { return folder_.File("wieder.log"); }

  // An image of the sample under the name, and the record beside it unless none is given.
  std::string Archive(const std::string& name, const char* record) {
    const auto sample = sample::BundledSampleImage();
    const std::string image = (DeviceFolder() / (name + ".bin")).string();
    WriteText(image, std::string(sample.begin(), sample.end()));
    if (record != nullptr) {
      WriteText((DeviceFolder() / (name + ".txt")).string(), record);
    }
    return image;
  }

  void ChooseInTheDialog(const std::string& image) {
    script_.OnModal<QFileDialog>([image, this](QFileDialog& dialog) {
      directoryShown_ = dialog.directory().absolutePath().toStdString();
      auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromStdString(image));
      QTest::keyClick(name, Qt::Key_Return);
    });
  }

  void AnswerTheQuestion(QMessageBox::StandardButton answer) {
    script_.OnModal<QMessageBox>([this, answer](QMessageBox& box) {
      question_ = box.text();
      box.button(answer)->click();
    });
  }

  // The list's lines and the panel's PC date, then OK.
  void AcceptTheList() {
    script_.OnModal<DiveListDialog>([this](DiveListDialog& dialog) {
      auto& list = Control<QListWidget>(dialog, "diveList");
      for (int row = 0; row < list.count(); ++row) {
        lines_.push_back(list.item(row)->text());
      }
      systemDate_ = Control<QLabel>(dialog, "systemDateLabel").text();
      Control<QPushButton>(dialog, "okButton").click();
    });
  }

  void Reopen() {
    MenuItem("reopenAction").trigger();
    WaitForTheTransfer();
  }

  // The dive count in the header of the logbook written.
  int DivesWritten() const {
    const std::vector<std::uint8_t> log = ReadBytes(LogFile());
    return log.size() > 12 ? log[6] + 256 * log[7] : -1;
  }

  testing::TempFolder dataHome_;
  testing::ScopedVariable xdgDataHome_{"XDG_DATA_HOME", dataHome_.File("data")};
  std::string directoryShown_;
  QString question_;
  QStringList lines_;
  QString systemDate_;
};

struct AnswerCase {
  const char* name;
  QMessageBox::StandardButton answer;
  int dives;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
  *out << c.name;
}

class ReopenAnswerTest : public ArchiveReopenTest,
                         public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ReopenAnswerTest, ShowsTheDownloadAtItsRecordedTimeAndWritesANewLogbook) {
  const std::string image = Archive(kName, RecordWithTheMerge().c_str());
  const std::string record = (DeviceFolder() / (std::string(kName) + ".txt")).string();
  ChooseInTheDialog(image);
  AnswerTheQuestion(GetParam().answer);
  AcceptTheList();
  Reopen();

  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(directoryShown_, dataHome_.File("data/yaro/archive")) << "opened in the archive";
  EXPECT_EQ(question_, "Die damals gemachten Zusammenfassungen wieder anwenden?");
  EXPECT_EQ(lines_.size(), GetParam().dives + 1);
  EXPECT_EQ(systemDate_, kRecordedDate) << "the transfer time of the record, not of the name";
  EXPECT_EQ(DivesWritten(), GetParam().dives);
  EXPECT_EQ(Ends(), 1) << "ended as after a transfer";
  EXPECT_EQ(testing::FilesIn(DeviceFolder()).size(), 2u) << "not archived a second time";
  EXPECT_EQ(ReadText(record), RecordWithTheMerge()) << "its record as it was";
}

INSTANTIATE_TEST_SUITE_P(ArchiveReopenTest, ReopenAnswerTest,
                         ::testing::Values(AnswerCase{"MergesMadeAgain", QMessageBox::Yes, 7},
                                           AnswerCase{"MergedAnew", QMessageBox::No, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// A remembered merge whose dives are no longer side by side is left out; the list comes as it is.
TEST_F(ArchiveReopenTest, AMergeOfDivesNoLongerSideBySideIsLeftOut) {
  const std::string image = Archive(kName,
                                    "yaro-archive-record 1\ntransfer-time 2026-12-20 10:15:00\n"
                                    "merge 034721:1 034721:2\nend accepted\n");
  ChooseInTheDialog(image);
  AnswerTheQuestion(QMessageBox::Yes);
  AcceptTheList();
  Reopen();

  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(lines_.size(), kSampleLines);
  EXPECT_EQ(DivesWritten(), 8);
}

// A UDDF file that YARO wrote carries its image: opened at the dump's time, no question asked.
TEST_F(ArchiveReopenTest, AUddfFileOfOursIsOpenedAtItsDumpsTime) {
  const std::string uddf = folder_.File("reise.uddf");
  const UddfInput input = testing::SampleUddfInput();
  WriteText(uddf, UddfDocument(input).toStdString());
  ChooseInTheDialog(uddf);
  AcceptTheList();
  Reopen();

  const LocalDateTime& time = input.memoryDumps.front().transferTime;
  EXPECT_TRUE(script_.Done());
  EXPECT_TRUE(question_.isEmpty()) << "the file holds the dives as merged then";
  EXPECT_EQ(lines_.size(), kSampleLines);
  EXPECT_EQ(systemDate_, QString::asprintf("%02d.%02d.%04d  %02d:%02d", time.day, time.month,
                                           time.year, time.hour, time.minute));
  EXPECT_EQ(DivesWritten(), 8);
  EXPECT_EQ(testing::FilesIn(DeviceFolder()).size(), 0u) << "not archived";
}

// An image that fails its check when it is opened again is the fault of its file, not of a
// transfer: an archived image kept among the failed ones, or a UDDF file's dump.
struct SpoiltCase {
  const char* name;
  bool uddf;
};

void PrintTo(const SpoiltCase& c, std::ostream* out) {
  *out << c.name;
}

class ReopenSpoiltImageTest : public ArchiveReopenTest,
                              public ::testing::WithParamInterface<SpoiltCase> {};

TEST_P(ReopenSpoiltImageTest, IsTheFilesFault) {
  const auto sample = sample::BundledSampleImage();
  std::string path;
  if (GetParam().uddf) {
    UddfInput input = testing::SampleUddfInput();
    input.memoryDumps.front().image[2048] ^= 0x01;
    path = folder_.File("reise.uddf");
    WriteText(path, UddfDocument(input).toStdString());
  } else {
    std::string image(sample.begin(), sample.end());
    image[2048] = static_cast<char>(image[2048] ^ 0x01);
    path = (DeviceFolder() / (std::string(kName) + ".bin")).string();
    WriteText(path, image);
    WriteText((DeviceFolder() / (std::string(kName) + ".txt")).string(),
              "yaro-archive-record 1\ntransfer-time 2026-12-20 10:15:00\nend accepted\n");
  }
  ChooseInTheDialog(path);
  script_.AnswerMessage();
  Reopen();

  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(script_.MessageTexts(),
            std::vector<QString>{QString::fromStdString("Das Speicherabbild in der Datei " + path +
                                                        " besteht die Prüfung nicht.")});
  EXPECT_FALSE(fs::exists(LogFile()));
  EXPECT_TRUE(Main().isVisible());
}

INSTANTIATE_TEST_SUITE_P(ArchiveReopenTest, ReopenSpoiltImageTest,
                         ::testing::Values(SpoiltCase{"ArchivedImage", false},
                                           SpoiltCase{"UddfDump", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A record that is missing or cannot be read: said so, and the name's time is taken, or, where the
// name gives none, the download is refused.
struct RecordCase {
  const char* name;
  const char* fileName;
  const char* record;   // nullptr: none
  const char* message;  // {record} and {image} stand for the paths
  bool listed;
};

void PrintTo(const RecordCase& c, std::ostream* out) {
  *out << c.name;
}

class ReopenRecordTest : public ArchiveReopenTest,
                         public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ReopenRecordTest, IsSaidAndTheNamesTimeTakenOrTheDownloadRefused) {
  const RecordCase& c = GetParam();
  const std::string image = Archive(c.fileName, c.record);
  const std::string record = (DeviceFolder() / (std::string(c.fileName) + ".txt")).string();
  ChooseInTheDialog(image);
  script_.AnswerMessage();
  if (c.listed) {
    AcceptTheList();
  }
  Reopen();

  EXPECT_TRUE(script_.Done());
  QString message = c.message;
  message.replace("{record}", QString::fromStdString(record));
  message.replace("{image}", QString::fromStdString(image));
  EXPECT_EQ(script_.MessageTexts(), std::vector<QString>{message});
  if (c.listed) {
    EXPECT_EQ(systemDate_, kNameDate);
    EXPECT_EQ(DivesWritten(), 8);
    EXPECT_EQ(Ends(), 1);
  } else {
    EXPECT_FALSE(fs::exists(LogFile()));
    EXPECT_TRUE(Main().isVisible());
    EXPECT_EQ(Ends(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ArchiveReopenTest, ReopenRecordTest,
    ::testing::Values(
        RecordCase{"NoRecord", kName, nullptr,
                   "Die Datei {record} kann nicht gelesen werden: Die Datei oder der Ordner ist "
                   "nicht vorhanden.\nDie Übertragungszeit wird dem Dateinamen entnommen.",
                   true},
        RecordCase{"DamagedRecord", kName, "yaro-archive-record 1\ntransfer-time gestern\n",
                   "Zeile 2 des Übertragungsprotokolls ist nicht lesbar: „transfer-time "
                   "gestern“.\nDie Übertragungszeit wird dem Dateinamen entnommen.",
                   true},
        // A line of the record is shown as its characters: the box obeys neither control
        // characters nor markup.
        RecordCase{"ControlSequencesAndMarkupInTheRecord", kName,
                   "yaro-archive-record 1\ntransfer-time \x1B]0;PWNED\a\x1B[2J<b>fett</b>\n",
                   "Zeile 2 des Übertragungsprotokolls ist nicht lesbar: „transfer-time "
                   "\\x1B]0;PWNED\\x07\\x1B[2J<b>fett</b>“.\nDie Übertragungszeit wird dem "
                   "Dateinamen entnommen.",
                   true},
        RecordCase{"NoRecordAndAForeignName", "abbild", nullptr,
                   "Die Datei {record} kann nicht gelesen werden: Die Datei oder der Ordner ist "
                   "nicht vorhanden.\nDer Name der Datei {image} nennt keine Übertragungszeit.",
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// With only the new dives chosen, the reopened download is taken as if it had just arrived: its
// own accepted list does not count, an earlier download's does.
TEST_F(ArchiveReopenTest, WithOnlyNewDivesItsOwnListDoesNotCount) {
  const std::string accepted =
      "yaro-archive-record 1\ntransfer-time 2026-12-20 10:15:00\nend accepted\n";
  const std::string image = Archive(kName, accepted.c_str());
  MenuItem("onlyNewAction").trigger();
  ChooseInTheDialog(image);
  QString shown;
  script_.OnModal<DiveListDialog>([this, &shown](DiveListDialog& dialog) {
    shown = Main().statusBar()->currentMessage();
    Control<QPushButton>(dialog, "okButton").click();
  });
  Reopen();
  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(shown, "8 neue Tauchgänge");
  EXPECT_EQ(DivesWritten(), 8);

  Start();
  Archive("2026-12-19_09-00-00", accepted.c_str());
  fs::remove(LogFile());
  ChooseInTheDialog(image);
  script_.OnModal<DiveListDialog>(
      [this](DiveListDialog& dialog) { Control<QPushButton>(dialog, "okButton").click(); });
  script_.AnswerMessage();
  Reopen();
  EXPECT_TRUE(script_.Done());
  EXPECT_EQ(script_.MessageTexts(),
            std::vector<QString>{"Keine neuen Tauchgänge: Es wird keine Datei geschrieben."});
  EXPECT_FALSE(fs::exists(LogFile()));
}

}  // namespace
}  // namespace yaro
