// yaro-cli history over archives built of generated downloads: each dive once, oldest first, with
// the computer's serial number; damaged files and merges that cannot be made named on stderr; the
// logbook and the UDDF file of the whole history, never over an existing file.
#include "cli/history_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "archive/archive_names.h"
#include "archive/new_dives.h"
#include "archive_builder.h"
#include "archive_on_disk/archive_store.h"
#include "decoding/date_time_text.h"
#include "decoding/decoded_transfer.h"
#include "decoding/unpacked_transfer.h"
#include "export/logbook_file.h"
#include "regional/text_translation.h"
#include "support/one_year_plan.h"
#include "support/temp_folder.h"
#include "support/uddf_reading.h"

namespace yaro::cli {
namespace {

namespace fs = std::filesystem;
using testing::Lines;
using testing::OneYearPlan;
using testing::TempFolder;

// The archive is a subfolder of the temporary folder, so that a test can put its logbook or UDDF
// file next to it without adding a stray file to the archive itself.
struct Archive {
  TempFolder folder;
  // In the order of archiving. The tests rely on it: within one plan the first is the oldest
  // download and the last the newest, and a second plan's downloads follow the first's.
  std::vector<tools::BuiltDownload> built;

  // Only names the place. Nothing is created until Add runs, so a test can read an archive that
  // does not exist yet or put a plain file there.
  fs::path path() const { return folder.path() / "archive"; }

  // May be called again with another plan, for instance of a second computer. The merges go into
  // the record of every download of this plan, so they have to be known before archiving.
  void Add(const tools::DiverYears& plan, const std::vector<RememberedMerge>& merges = {}) {
    for (const tools::BuiltDownload& download : tools::BuildDiverYears(plan)) {
      ArchiveDownload(path(), download.image, {download.transferTime, merges, ListEnd::Accepted});
      built.push_back(download);
    }
  }
};

struct HistoryRun {
  int exitCode = 0;
  std::string out;
  std::string err;
};

// Calls RunHistory in the test's own process with string streams for the two outputs. The text
// language is therefore the one chosen in this process, unlike in tests that start the program.
// The caller's options are a copy, in which the command and the decimal separator are overwritten.
HistoryRun History(const Archive& archive, Options options = {}) {
  options.command = Command::History;
  options.decimalSeparator = ",";
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = RunHistory(options, archive.path(), out, err);
  return {exitCode, out.str(), err.str()};
}

// Successive downloads of one computer overlap, and the set keeps each start stamp once however
// many of them hold the dive. Give it the downloads of a single computer: dives of two computers
// with the same stamp would count as one.
std::size_t DistinctDives(const std::vector<tools::BuiltDownload>& downloads) {
  std::set<std::uint32_t> stamps;
  for (const tools::BuiltDownload& download : downloads) {
    // Only the start stamps are used here, so a default transfer time is enough to unpack the
    // image.
    for (const DiveIdentity& identity :
         DiveIdentitiesOf(download.image, UnpackTransfer(download.image, {}).logbook)) {
      stamps.insert(identity.startStamp);
    }
  }
  return stamps.size();
}

TEST(CliHistory, ListsEveryDiveOnceOldestFirstWithItsComputer) {
  Archive archive;
  archive.Add(OneYearPlan(60, 6, 4));
  const HistoryRun run = History(archive);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  // One line for the heading and one for each dive. It must hold before the lines are indexed
  // below.
  ASSERT_EQ(lines.size(), DistinctDives(archive.built) + 1);
  EXPECT_EQ(lines[0], "TG     Datum     Uhrzeit   Tiefe  Tauchzeit Intervall  Gerät");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    EXPECT_EQ(lines[i].substr(0, number.size()), number) << lines[i];
    // Eight characters: two blanks and the six digits of the serial number.
    EXPECT_EQ(lines[i].substr(lines[i].size() - 8), "  034721") << lines[i];
    // The positions are in bytes. They can be compared because the heading has no umlaut before
    // "Gerät", so its bytes up to there equal its columns.
    EXPECT_EQ(lines[i].find("034721"), lines[0].find("Gerät"))
        << "below its heading, with or without an interval: " << lines[i];
  }
}

// With two computers, --device lists one of them alone.
TEST(CliHistory, ListsTheOneComputerAskedFor) {
  Archive archive;
  archive.Add(OneYearPlan(20, 2, 0));
  // The serial number's bytes are given lowest first: 05 00 01 is shown as "010005".
  archive.Add(OneYearPlan(5, 1, 0, {0x05, 0x00, 0x01}));
  Options options;
  options.device = "010005";
  const std::vector<std::string> lines = Lines(History(archive, options).out);
  // The heading and the 5 dives of the second computer; the 20 of the first are left out.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5].substr(lines[5].size() - 8), "  010005");
  // If dives were told apart by their stamp alone, those of the second computer would vanish into
  // the first's and fewer than 26 lines would remain.
  EXPECT_EQ(Lines(History(archive).out).size(), 1u + 20 + 5);  // the same stamps on both
}

TEST(CliHistory, NamesADamagedFileAndListsTheRest) {
  Archive archive;
  archive.Add(OneYearPlan(20, 3, 0));
  // Downloads lie in a folder named by the serial number, under a name made from the transfer
  // time, with the image as .bin and its record as .txt.
  const fs::path first =
      archive.path() / "034721" / (DownloadName(archive.built[0].transferTime, 1) + ".bin");
  fs::resize_file(first, 100);
  const HistoryRun run = History(archive);
  // A file passed over is reported but does not make the run fail, since the rest of the history
  // can still be listed.
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "Die Datei " + first.string() +
                         " ist kein Speicherabbild: 100 statt 2051 Bytes. Sie wird übergangen.\n");
  // The expected count is taken from the remaining downloads. A dive of the damaged one that a
  // later download also holds is still counted.
  archive.built.erase(archive.built.begin());
  EXPECT_EQ(Lines(run.out).size(), DistinctDives(archive.built) + 1);
}

// A record or a file name in the archive may hold anything; a terminal that printed it as it is
// would obey it (here: retitle the window, clear the screen).
TEST(CliHistory, ShowsTheArchivesControlCharactersInsteadOfObeyingThem) {
  Archive archive;
  archive.Add(OneYearPlan(10, 2, 0));
  const std::string hostile = "\x1B]0;PWNED\a\x1B[2J";
  // The expected form: each control character becomes a backslash, an x and two hex digits, here
  // as plain text, while the printable characters between them stay as they are.
  const std::string shown = "\\x1B]0;PWNED\\x07\\x1B[2J";
  const fs::path record =
      archive.path() / "034721" / (DownloadName(archive.built[0].transferTime, 1) + ".txt");
  // The first two lines are well formed, so that reading stops at the third, which is the line the
  // message has to name.
  testing::WriteText(record, "yaro-archive-record 1\ntransfer-time " +
                                 TextOfDateTime(archive.built[0].transferTime, ' ') + "\nend " +
                                 hostile + "\n");
  // The "ä" in front checks the other side: its UTF-8 bytes are no control characters and must
  // come out unchanged.
  const fs::path stray = archive.path() / "034721" / ("ä" + hostile + ".bin");
  testing::WriteText(stray, "a note");
  const HistoryRun run = History(archive);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err.find_first_of("\x1B\a"), std::string::npos) << run.err;
  const std::vector<std::string> lines = Lines(run.err);
  // Exactly one line for each of the two files.
  EXPECT_EQ(lines.size(), 2u) << run.err;
  // Searched for among the lines, so the test does not depend on which file is reported first. The
  // image itself is still used, only without its record.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Die Datei " + record.string() +
                          " wird übergangen: Zeile 3 des Übertragungsprotokolls ist nicht lesbar: "
                          "„end " +
                          shown + "“. Die Übertragung wird ohne ihr Protokoll gelesen."),
            lines.end())
      << run.err;
  // Put together from parts, because stray.string() would hold the raw control characters and not
  // the form that is shown.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Die Datei " + (archive.path() / "034721").string() + "/ä" + shown +
                          ".bin wird übergangen: Sie gehört nicht zum Archiv."),
            lines.end())
      << run.err;
}

TEST(CliHistory, SaysOnStderrThatAMergeCannotBeMade) {
  Archive archive;
  // Built once outside the archive, because the merge needs the identities of the dives before the
  // download is archived. This relies on the same plan giving the same dives again in Add. The
  // element is copied, since the vector it comes from is gone after this statement.
  const tools::BuiltDownload only = tools::BuildDiverYears(OneYearPlan(5, 1, 0))[0];
  const std::vector<DiveIdentity> ids =
      DiveIdentitiesOf(only.image, UnpackTransfer(only.image, {}).logbook);
  // The first and the fourth dive are not neighbours in the list, so they cannot be joined into
  // one.
  archive.Add(OneYearPlan(5, 1, 0), {{ids[0], ids[3]}});
  const HistoryRun run = History(archive);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.err.find("Die Zusammenführung von " + IdentityText(ids[3]) + " mit " +
                         IdentityText(ids[0]) + " ist in der Übertragung 034721/"),
            std::string::npos)
      << run.err;
  // The heading and all 5 dives: the failed merge leaves both of its dives in the list.
  EXPECT_EQ(Lines(run.out).size(), 6u);
}

// The newest download holds every dive without a profile: the history is its list, and its
// logbook is the one convert writes of that image.
TEST(CliHistory, WritesTheLogbookOfTheWholeHistory) {
  Archive archive;
  archive.Add(OneYearPlan(30, 3, 0));
  Options options;
  options.log = archive.folder.File("all.log");
  const HistoryRun run = History(archive, options);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Das Logbuch " + options.log + " wurde geschrieben."), std::string::npos);
  const tools::BuiltDownload& newest = archive.built.back();
  // Unpacked with the download's own transfer time, as the dates in the logbook have to match
  // those of the archived record.
  const DecodedTransfer convert = DecodeTransfer(UnpackTransfer(newest.image, newest.transferTime));
  EXPECT_EQ(testing::ReadBytes(options.log), LogbookFileBytes(convert));
}

TEST(CliHistory, WritesOneValidUddfFileWithADumpOfEachDownloadItTookDivesFrom) {
  Archive archive;
  archive.Add(OneYearPlan(12, 3, 4));
  Options options;
  options.uddf = archive.folder.File("all.uddf");
  const HistoryRun run = History(archive, options);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const QByteArray document = QByteArray::fromStdString(testing::ReadText(options.uddf));
  const testing::ProcessResult valid = testing::ValidateAgainstSchema(document);
  EXPECT_EQ(valid.exitCode, 0) << valid.err;
  // Counted by the full path of the element, so that a "dive" elsewhere in the document would not
  // be included.
  const auto elements = testing::ReadElements(document);
  const std::size_t dives = std::count_if(elements.begin(), elements.end(), [](const auto& e) {
    return e.path == "uddf/profiledata/repetitiongroup/dive";
  });
  EXPECT_EQ(dives, DistinctDives(archive.built));
  const std::vector<std::vector<std::uint8_t>> dumps = testing::DumpedImages(elements);
  // The newest download gives the entries; each older one the profiles of four dives that the
  // newer ones have forgotten.
  ASSERT_EQ(dumps.size(), 3u);
  for (std::size_t i = 0; i < dumps.size(); ++i) {
    EXPECT_TRUE(std::equal(dumps[i].begin(), dumps[i].end(), archive.built[i].image.begin(),
                           archive.built[i].image.end()))
        << "dump " << i;
  }
}

TEST(CliHistory, NeverWritesOverAnExistingFile) {
  Archive archive;
  archive.Add(OneYearPlan(10, 2, 0));
  Options options;
  options.log = archive.folder.File("all.log");
  testing::WriteText(options.log, "the diver's own");
  const HistoryRun run = History(archive, options);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(
      run.err.find("Fehler: Datei existiert!\nDie Datei " + options.log + " wird nicht ersetzt.\n"),
      std::string::npos);
  // The exit code and the message alone would not show whether the file had been emptied or
  // changed before the refusal.
  EXPECT_EQ(testing::ReadText(options.log), "the diver's own");
}

constexpr std::array<std::uint8_t, 3> kSecondSerial = {0x05, 0x00, 0x01};  // "010005"

// The logbook file names one computer in its header: with two in the archive, --device chooses
// it, and nothing is written without.
struct LogbookCase {
  const char* name;
  bool uddfToo;
};

class CliHistoryLogbookOfTwoComputersTest : public ::testing::TestWithParam<LogbookCase> {};

// The first run has no device and must be refused, the second has one and must succeed with
// otherwise the same options. The second can only work because the first left no file behind, as
// an existing one is not replaced.
TEST_P(CliHistoryLogbookOfTwoComputersTest, AsksWhichComputerGoesIntoTheLogbook) {
  Archive archive;
  archive.Add(OneYearPlan(10, 1, 0));
  archive.Add(OneYearPlan(5, 1, 0, kSecondSerial));
  Options options;
  options.log = archive.folder.File("all.log");
  if (GetParam().uddfToo) {
    options.uddf = archive.folder.File("all.uddf");
  }
  const HistoryRun run = History(archive, options);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "Das Archiv hält Tauchgänge von 2 Tauchcomputern, ein Logbuch (--log) nennt nur "
            "einen; --device SERIAL wählt den, dessen Tauchgänge in das Logbuch kommen (--uddf "
            "nimmt alle auf).\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(fs::exists(options.log));
  // The name is spelled out because options.uddf is empty in the case without a UDDF file. In the
  // other case it shows that the UDDF file is held back too, although it could take both
  // computers.
  EXPECT_FALSE(fs::exists(archive.folder.File("all.uddf")));
  options.device = "010005";
  EXPECT_EQ(History(archive, options).exitCode, 0);
  EXPECT_TRUE(fs::exists(options.log));
  EXPECT_EQ(fs::exists(archive.folder.File("all.uddf")), GetParam().uddfToo);
}

INSTANTIATE_TEST_SUITE_P(Cases, CliHistoryLogbookOfTwoComputersTest,
                         ::testing::Values(LogbookCase{"LogbookAlone", false},
                                           LogbookCase{"LogbookAndUddf", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a UDDF file of the history holds: its computers' serial numbers, the dives linked to each,
// and the images it carries with the computer each is linked to.
struct UddfContents {
  std::vector<std::string> computers;
  // The key is the reference in the dive's link, "dc-" and the serial number, as in "dc-010005". A
  // computer without dives has no entry.
  std::map<std::string, std::size_t> divesOfComputer;
  std::vector<std::vector<std::uint8_t>> images;
  // Runs parallel to images: the entry at an index is the computer of the image at the same index.
  std::vector<std::string> imageComputers;
};

// Checks the document against the schema on the way. A failure there is recorded but does not stop
// the reading, since the ASSERT macros cannot be used in a function that returns a value.
UddfContents ReadHistoryUddf(const std::string& path) {
  const QByteArray document = QByteArray::fromStdString(testing::ReadText(path));
  const testing::ProcessResult valid = testing::ValidateAgainstSchema(document);
  EXPECT_EQ(valid.exitCode, 0) << valid.err;
  const auto elements = testing::ReadElements(document);
  UddfContents contents;
  contents.computers =
      testing::TextsAt(elements, "uddf/diver/owner/equipment/divecomputer/serialnumber");
  for (const std::string& ref : testing::AttributesAt(
           elements,
           "uddf/profiledata/repetitiongroup/dive/informationbeforedive/equipmentused/link",
           "ref")) {
    // A reference seen for the first time starts at 0, so this counts the links for each computer.
    ++contents.divesOfComputer[ref];
  }
  contents.images = testing::DumpedImages(elements);
  contents.imageComputers =
      testing::AttributesAt(elements, "uddf/divecomputercontrol/divecomputerdump/link", "ref");
  return contents;
}

// Turns an image into the vector type in which the dumps are read back, so that the two can be
// compared and used as keys of one map.
std::vector<std::uint8_t> BytesOf(const tools::Image& image) {
  return {image.begin(), image.end()};
}

TEST(CliHistory, WritesOneUddfFileOfEveryComputerWithItsOwnDivesAndImages) {
  Archive archive;
  archive.Add(OneYearPlan(12, 3, 4));
  // Copied before the second plan is added, because Add appends to the same list.
  const std::vector<tools::BuiltDownload> first = archive.built;
  archive.Add(OneYearPlan(8, 2, 4, kSecondSerial));
  // The first plan made 3 downloads, so those of the second computer begin at index 3. The number
  // has to follow the plan above.
  const std::vector<tools::BuiltDownload> second(archive.built.begin() + 3, archive.built.end());
  Options options;
  options.uddf = archive.folder.File("all.uddf");
  const HistoryRun run = History(archive, options);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Die UDDF-Datei " + options.uddf), std::string::npos) << run.out;
  const UddfContents contents = ReadHistoryUddf(options.uddf);
  // In the order of the serial numbers, not of archiving: "010005" was added second.
  EXPECT_EQ(contents.computers, (std::vector<std::string>{"010005", "034721"}));
  EXPECT_EQ(contents.divesOfComputer,
            (std::map<std::string, std::size_t>{{"dc-010005", DistinctDives(second)},
                                                {"dc-034721", DistinctDives(first)}}));
  // Every download gives entries or profiles that the newer ones have forgotten: each image once,
  // linked to the computer it comes from.
  std::map<std::vector<std::uint8_t>, std::string> archived;
  for (const tools::BuiltDownload& download : first) {
    archived[BytesOf(download.image)] = "dc-034721";
  }
  for (const tools::BuiltDownload& download : second) {
    archived[BytesOf(download.image)] = "dc-010005";
  }
  ASSERT_EQ(contents.images.size(), archived.size());
  // Both lists must have this length before they are read with one index below.
  ASSERT_EQ(contents.imageComputers.size(), archived.size());
  std::map<std::vector<std::uint8_t>, std::string> dumped;
  for (std::size_t i = 0; i < contents.images.size(); ++i) {
    dumped[contents.images[i]] = contents.imageComputers[i];
  }
  // An image dumped twice would take one key only, leaving this map shorter than the archived one,
  // so a repeated dump fails here even though the counts agree.
  EXPECT_EQ(dumped, archived);
}

TEST(CliHistory, TheDeviceChosenGoesAloneIntoTheUddfFile) {
  Archive archive;
  archive.Add(OneYearPlan(12, 3, 4));
  archive.Add(OneYearPlan(8, 2, 4, kSecondSerial));
  const std::vector<tools::BuiltDownload> second(archive.built.begin() + 3, archive.built.end());
  Options options;
  options.uddf = archive.folder.File("one.uddf");
  options.device = "010005";
  ASSERT_EQ(History(archive, options).exitCode, 0);
  const UddfContents contents = ReadHistoryUddf(options.uddf);
  EXPECT_EQ(contents.computers, std::vector<std::string>{"010005"});
  EXPECT_EQ(contents.divesOfComputer,
            (std::map<std::string, std::size_t>{{"dc-010005", DistinctDives(second)}}));
  // Only the images of the chosen computer are carried, again oldest first.
  ASSERT_EQ(contents.images.size(), second.size());
  for (std::size_t i = 0; i < second.size(); ++i) {
    EXPECT_EQ(contents.images[i], BytesOf(second[i].image)) << "dump " << i;
  }
}

// The texts in English while a test runs, German again after it.
struct EnglishChosen {
  EnglishChosen() { ChooseTextLanguage(UiLanguage::English); }
  ~EnglishChosen() { ChooseTextLanguage(UiLanguage::German); }
};

// An archive that cannot be read is no empty one: it is named with the reason, nothing is
// listed, no file written, and the exit code says it failed; with or without files asked for.
struct UnreadableHistoryCase {
  const char* name;
  bool log;
  bool uddf;
  // Empty when no device is asked for.
  const char* device;
};

class CliHistoryUnreadableArchiveTest : public ::testing::TestWithParam<UnreadableHistoryCase> {};

TEST_P(CliHistoryUnreadableArchiveTest, NamesTheArchiveAndFails) {
  const UnreadableHistoryCase& c = GetParam();
  Archive archive;
  // A plain file where the archive's folder would be: the place exists but cannot be read as an
  // archive. A place with nothing there counts as an empty archive instead.
  testing::WriteText(archive.path().string(), "not a folder");
  Options options;
  // An empty path means that the file is not asked for.
  options.log = c.log ? archive.folder.File("all.log") : "";
  options.uddf = c.uddf ? archive.folder.File("all.uddf") : "";
  options.device = c.device;
  const HistoryRun run = History(archive, options);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Das Archiv " + archive.path().string() +
                         " kann nicht gelesen werden: Es ist kein Ordner.\n");
  EXPECT_EQ(run.out, "");
  // Looked for in all the cases, including those that did not ask for the files.
  EXPECT_FALSE(fs::exists(archive.folder.File("all.log")));
  EXPECT_FALSE(fs::exists(archive.folder.File("all.uddf")));
}

INSTANTIATE_TEST_SUITE_P(Cases, CliHistoryUnreadableArchiveTest,
                         ::testing::Values(UnreadableHistoryCase{"ListOnly", false, false, ""},
                                           UnreadableHistoryCase{"Files", true, true, ""},
                                           UnreadableHistoryCase{"OneDevice", true, false,
                                                                 "034721"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CliHistoryInEnglish, TheHeaderHasItsDeviceColumn) {
  const EnglishChosen english;
  Archive archive;
  archive.Add(OneYearPlan(5, 1, 0));
  const std::vector<std::string> lines = Lines(History(archive).out);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "No.    Date      Time      Depth  Dive time Interval  Device");
  // The row ends like a German one, so the language changes the heading but not the serial number.
  EXPECT_EQ(lines[5].substr(lines[5].size() - 8), "  034721") << lines[5];
}

TEST(CliHistoryInEnglish, AnEmptyArchiveAndTwoComputersForOneLogbook) {
  const EnglishChosen english;
  Archive archive;
  // Nothing has been archived and the folder does not exist yet. The heading still comes, with a
  // sentence below it in place of the dives.
  EXPECT_EQ(History(archive).out,
            "No.    Date      Time      Depth  Dive time Interval  Device\n"
            "The archive holds no dive.\n");
  archive.Add(OneYearPlan(5, 1, 0));
  archive.Add(OneYearPlan(5, 1, 0, {0x05, 0x00, 0x01}));
  Options options;
  options.log = (archive.folder.path() / "all.log").string();
  const HistoryRun run = History(archive, options);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "The archive holds dives of 2 dive computers, and a logbook (--log) names only one; "
            "--device SERIAL chooses the one whose dives go into the logbook (--uddf takes them "
            "all).\n");
}

TEST(CliHistoryInEnglish, AnArchiveThatCannotBeReadWithItsReason) {
  const EnglishChosen english;
  Archive archive;
  testing::WriteText(archive.path().string(), "not a folder");
  const HistoryRun run = History(archive);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "The archive " + archive.path().string() + " cannot be read: It is not a folder.\n");
}

// What the archive leaves out, said in English: a file and a merge.
struct LeftOutCase {
  const char* name;
  // Damages the archive and gives the sentence said about it.
  std::function<std::string(Archive&)> leaveOut;
};

class CliHistoryLeftOutInEnglishTest : public ::testing::TestWithParam<LeftOutCase> {};

TEST_P(CliHistoryLeftOutInEnglishTest, SaysWhatIsLeftOutInEnglish) {
  const EnglishChosen english;
  Archive archive;
  // Also fills the archive, so it has to run before the history is read.
  const std::string sentence = GetParam().leaveOut(archive);
  const HistoryRun run = History(archive);
  EXPECT_EQ(run.exitCode, 0);
  // Compared whole: the sentence is the only thing said on stderr, and leaving something out does
  // not change the exit code.
  EXPECT_EQ(run.err, sentence + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliHistoryLeftOutInEnglishTest,
    ::testing::Values(
        LeftOutCase{"AShortImage",
                    [](Archive& archive) {
                      // Two downloads, so that one intact image is left besides the shortened one.
                      archive.Add(OneYearPlan(10, 2, 0));
                      const fs::path first =
                          archive.path() / "034721" /
                          (DownloadName(archive.built[0].transferTime, 1) + ".bin");
                      fs::resize_file(first, 100);
                      return "The file " + first.string() +
                             " is not a memory image: 100 instead of 2051 bytes. It is passed "
                             "over.";
                    }},
        LeftOutCase{"AFileOfNoDownload",
                    [](Archive& archive) {
                      // "notes.txt" has the ending of a record, but its name is not one of a
                      // download, so it is told as a stray file.
                      archive.Add(OneYearPlan(5, 1, 0));
                      const std::string stray = (archive.path() / "034721" / "notes.txt").string();
                      testing::WriteText(stray, "a note");
                      return "The file " + stray +
                             " is passed over: It is not part of the archive.";
                    }},
        LeftOutCase{"AMergeThatCannotBeMade",
                    [](Archive& archive) {
                      // Built separately for the identities, as a merge has to be handed over when
                      // the download is archived. Its transfer time also gives the name of the
                      // transfer in the expected sentence.
                      const tools::BuiltDownload only =
                          tools::BuildDiverYears(OneYearPlan(5, 1, 0))[0];
                      const std::vector<DiveIdentity> ids =
                          DiveIdentitiesOf(only.image, UnpackTransfer(only.image, {}).logbook);
                      archive.Add(OneYearPlan(5, 1, 0), {{ids[0], ids[3]}});
                      return "The merge of " + IdentityText(ids[3]) + " with " +
                             IdentityText(ids[0]) + " is not possible in the transfer 034721/" +
                             DownloadName(only.transferTime, 1) +
                             "; the two dives stay apart there.";
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro::cli
