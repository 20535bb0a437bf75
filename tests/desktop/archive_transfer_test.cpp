// The desktop keeps every received image in the archive before the dive list is shown, and records
// the diver's merges and how the list ended; against yaro-sim on a pseudo-terminal, with
// XDG_DATA_HOME in a folder of the test's own.
#include <QListWidget>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "archive/archive_names.h"
#include "archive/archive_record.h"
#include "archive/dive_identity.h"
#include "archive_transfer_fixture.h"
#include "divelist/dive_list.h"
#include "image/unpack.h"
#include "sample_image.h"
#include "support/sample_transfer.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;
using testing::FilesIn;
using testing::ReadBytes;
using testing::ReadText;
using testing::SampleImage;
using testing::SerialSim;
using testing::WriteText;

// Reads the archive back from disk at every call and caches nothing, so the same helpers serve
// inside the open list, where the folder is still changing, and after the transfer. Inside yaro
// the plain name testing means the project's own helpers, so googletest's namespace has to be
// written ::testing.
class ArchiveTransferTest : public testing::ArchiveTransferFixture {
 protected:
  void Press(DiveListDialog& dialog, const char* button) {
    Control<QPushButton>(dialog, button).click();
  }

  // The archive has one folder per computer, named by its serial number without the blanks: the
  // sample computer, 03 47 21 in the list's panel, gets 034721.
  fs::path DeviceFolder() const { return Archive() / "034721"; }

  // The images and the records of the computer's folder.
  std::vector<fs::path> Archived(const char* extension) const {
    std::vector<fs::path> files;
    for (const fs::path& file : FilesIn(DeviceFolder())) {
      if (file.extension() == extension) {
        files.push_back(file);
      }
    }
    return files;
  }

  // ASSERT_EQ cannot be used in a method that returns a value, so a wrong number of records is
  // reported without stopping the test, and the empty record returned then fails the caller's own
  // checks instead of reading past the end of the vector.
  ArchiveRecord OnlyRecord() const {
    const std::vector<fs::path> records = Archived(".txt");
    if (records.size() != 1) {
      ADD_FAILURE() << records.size() << " records";
      return {};
    }
    return ReadArchiveRecord(ReadText(records[0].string()));
  }
};

TEST_F(ArchiveTransferTest, KeepsTheImageBeforeTheListAndRecordsTheMergeAndTheAcceptedList) {
  SerialSim computer({"--fast"});
  StartWith(computer, LogFile());
  SendWhenAsked(computer);
  // Filled while the list is open but checked after the transfer. By then a record lies beside the
  // image, so the state in between can be proved only from these copies.
  std::vector<std::vector<std::uint8_t>> imagesWhileShown;
  std::size_t recordsWhileShown = 0;
  int mergedDive = 0;
  // The script has to be in place before the button is clicked, because the click is what sets off
  // the transfer that opens the list.
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) {
    for (const fs::path& image : Archived(".bin")) {
      imagesWhileShown.push_back(ReadBytes(image.string()));
    }
    recordsWhileShown = Archived(".txt").size();
    auto& list = Control<QListWidget>(dialog, "diveList");
    // Read before the double-click: the merge refills the list with one line fewer, and the dive's
    // number is worked out from the line count. The sample starts with nine lines, the first of
    // them dive 8.
    mergedDive = DiveOfListIndex(list.count(), 0);
    testing::DoubleClickLine(list, 0);
    Press(dialog, "okButton");
  });
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_TRUE(script_.messages.empty());
  const auto sent = sample::BundledSampleImage();
  // Comparing whole vectors checks two things at once, that exactly one image was there and that
  // its bytes are those the computer sent.
  EXPECT_EQ(imagesWhileShown, (std::vector<std::vector<std::uint8_t>>{{sent.begin(), sent.end()}}))
      << "the image as received, before the list";
  EXPECT_EQ(recordsWhileShown, 0u) << "while the list is open the image lies alone";
  const ArchiveRecord record = OnlyRecord();
  const MemoryImage image = SampleImage();
  // The expected merge is built from a freshly unpacked sample, not from dives the list has
  // already merged, so both dives still have their own data.
  EXPECT_EQ(record.merges,
            (std::vector<RememberedMerge>{MergeToRemember(image, UnpackImage(image), mergedDive)}))
      << "the merge as the dives were named before it";
  EXPECT_EQ(record.end, ListEnd::Accepted);
  const std::vector<fs::path> images = Archived(".bin");
  ASSERT_EQ(images.size(), 1u);
  // The test does not fix a transfer time, so the file name is checked against the time in the
  // record. This also shows that the image and its record belong together.
  EXPECT_EQ(images[0].stem().string(), DownloadName(record.transferTime, 1))
      << "named by the transfer time it records";
  EXPECT_TRUE(fs::exists(LogFile()));
  EXPECT_EQ(Ends(), 1);
}

// How the list ended, and what the record says then; a logbook not written names the archive.
struct ListEndCase {
  const char* name;
  bool logFolderThere;
  const char* button;
  ListEnd end;
  // True where a message box is expected that gives the image's path; the other cases must end
  // without any box.
  bool archiveNamed;
};

// Googletest finds this by the argument's type and prints the case's name in a failure instead of
// the struct's raw bytes.
void PrintTo(const ListEndCase& c, std::ostream* out) {
  *out << c.name;
}

class ArchiveListEndTest : public ArchiveTransferTest,
                           public ::testing::WithParamInterface<ListEndCase> {};

TEST_P(ArchiveListEndTest, IsRecordedAndALogbookNotWrittenSaysWhereTheDivesAre) {
  // Nothing creates the folder fehlt, so in that case the logbook file cannot be created, although
  // the diver accepts the list.
  const std::string logFile = GetParam().logFolderThere ? LogFile() : folder_.File("fehlt/neu.log");
  SerialSim computer({"--fast"});
  StartWith(computer, logFile);
  SendWhenAsked(computer);
  script_.OnModal<DiveListDialog>(
      [&](DiveListDialog& dialog) { Press(dialog, GetParam().button); });
  if (GetParam().archiveNamed) {
    script_.AnswerMessage();
  }
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  // Exactly one record and one image are expected in all three cases, so a cancelled list leaves
  // its transfer in the archive too.
  EXPECT_EQ(OnlyRecord().end, GetParam().end);
  const std::vector<fs::path> images = Archived(".bin");
  // Stops the test here if no image was kept, since the expected text below takes the path from
  // images[0].
  ASSERT_EQ(images.size(), 1u);
  if (GetParam().archiveNamed) {
    EXPECT_EQ(script_.MessageTexts(),
              std::vector<QString>{"Fehler bei Dateizugriff !\nDie Datei " +
                                   QString::fromStdString(logFile) +
                                   " kann nicht angelegt werden: Die Datei oder der Ordner ist "
                                   "nicht vorhanden.\nDie Tauchgänge sind im Archiv erhalten: " +
                                   QString::fromStdString(images[0].string()) +
                                   ".\n„Optionen“ → „Archivierte Übertragung öffnen…“ schreibt "
                                   "sie in ein neues Logbuch."});
  } else {
    EXPECT_TRUE(script_.messages.empty());
  }
}

// Accepted and MissingFolder press the same button. Only the missing folder tells them apart, so
// NotWritten must come from the failed file and not from the diver's answer.
INSTANTIATE_TEST_SUITE_P(
    ArchiveTransferTest, ArchiveListEndTest,
    ::testing::Values(ListEndCase{"Accepted", true, "okButton", ListEnd::Accepted, false},
                      ListEndCase{"Cancelled", true, "cancelButton", ListEnd::Cancelled, false},
                      ListEndCase{"MissingFolder", false, "okButton", ListEnd::NotWritten, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArchiveTransferTest, AnImageThatFailsItsCheckGoesToTheFailedFolder) {
  // The size is passed because the image is binary: without it the string would end at the first
  // zero byte.
  std::string image(reinterpret_cast<const char*>(sample::BundledSampleImage().data()), kImageSize);
  // Flips a single bit and leaves the checksum as it was, so the image arrives complete but no
  // longer agrees with its own check.
  image[2048] = static_cast<char>(image[2048] ^ 0x01);
  WriteText(folder_.File("kaputt.img"), image);
  SerialSim computer({folder_.File("kaputt.img").c_str(), "--fast"});
  StartWith(computer, LogFile());
  SendWhenAsked(computer);
  // Only a message is scripted, no dive list: an image that fails its check must not get as far as
  // the list.
  script_.AnswerMessage();
  TransferButton().click();
  WaitForTheTransfer();

  const std::vector<fs::path> failed = FilesIn(Archive() / "failed");
  ASSERT_EQ(failed.size(), 1u);
  // The diver is told where to find it.
  EXPECT_EQ(script_.MessageTexts(),
            std::vector<QString>{"Fehler bei der Datenübertragung!\nDas empfangene Speicherabbild "
                                 "liegt in " +
                                 QString::fromStdString(failed[0].string()) + "."});
  // The image is kept exactly as received, with the flipped bit, and not repaired or cut short.
  EXPECT_EQ(ReadText(failed[0].string()), image);
  // Nothing may be filed under the serial number, which was itself read from an image that failed
  // its check.
  EXPECT_FALSE(fs::exists(DeviceFolder()));
}

// A file where the archive's folder would be: one line in the status line, behind the list, and
// the logbook all the same.
TEST_F(ArchiveTransferTest, AnArchiveThatCannotBeMadeIsOneLineAndTheLogbookIsWritten) {
  fs::create_directories(dataHome_.File("data"));
  // A file in the folder's place stops its creation even for root, which missing write permission
  // would not do.
  WriteText(dataHome_.File("data/yaro"), "kein Ordner");
  SerialSim computer({"--fast"});
  StartWith(computer, LogFile());
  SendWhenAsked(computer);
  QString statusWhileShown;
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) {
    // Copied while the list is open, since a later message may replace it in the status line.
    statusWhileShown = Main().statusBar()->currentMessage();
    Press(dialog, "okButton");
  });
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_TRUE(script_.messages.empty()) << "no box for the archive";
  EXPECT_TRUE(statusWhileShown.startsWith("Die Übertragung wird nicht archiviert: "))
      << statusWhileShown.toStdString();
  EXPECT_TRUE(statusWhileShown.contains(QString::fromStdString(dataHome_.File("data/yaro"))))
      << statusWhileShown.toStdString();
  EXPECT_TRUE(fs::exists(LogFile()));
  // The file in the way must survive the attempt with its content unchanged.
  EXPECT_EQ(ReadText(dataHome_.File("data/yaro")), "kein Ordner");
  EXPECT_EQ(Ends(), 1);
}

TEST_F(ArchiveTransferTest, TurnedOffInTheMenuNothingIsArchivedAndTheChoiceIsKept) {
  SerialSim computer({"--fast"});
  StartWith(computer, LogFile());
  QAction& archive = MenuItem("archiveAction");
  EXPECT_TRUE(archive.isCheckable());
  EXPECT_TRUE(archive.isChecked()) << "on without YARO-ARCHIV.CFG";
  archive.trigger();
  EXPECT_EQ(ReadText(folder_.File("YARO-ARCHIV.CFG")), "0\r\n") << "saved when chosen";
  SendWhenAsked(computer);
  script_.OnModal<DiveListDialog>([&](DiveListDialog& dialog) { Press(dialog, "okButton"); });
  TransferButton().click();
  WaitForTheTransfer();

  EXPECT_TRUE(script_.Done());
  EXPECT_TRUE(fs::exists(LogFile()));
  // Not even the parent folder may appear; the test with the file in the way had to make it
  // itself.
  EXPECT_FALSE(fs::exists(dataHome_.File("data"))) << "no archive folder made";

  // Starts the program again in the same folders, without a simulated computer, as only the menu
  // is looked at. The entry is then looked up anew and not through the reference taken before the
  // restart.
  Start();
  EXPECT_FALSE(MenuItem("archiveAction").isChecked()) << "remembered across a restart";
  MenuItem("archiveAction").trigger();
  // Turning the choice back on writes a 1 and does not delete the file, though a missing file
  // would mean the same.
  EXPECT_EQ(ReadText(folder_.File("YARO-ARCHIV.CFG")), "1\r\n");
}

}  // namespace
}  // namespace yaro
