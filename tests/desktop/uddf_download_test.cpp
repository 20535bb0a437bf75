// A download out of a UDDF file of ours: the one dump taken at its time, one of several as the
// diver chooses, and files that hold none or a damaged one refused in German.
#include "desktop/uddf_download.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <optional>
#include <string>

#include "decoding/date_time_text.h"
#include "decoding/decoded_transfer.h"
#include "export/uddf_input.h"
#include "file_output/uddf_document.h"
#include "files/file_errors.h"
#include "memory_dump/memory_dump.h"
#include "regional/text_translation.h"
#include "support/sample_uddf_input.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::SampleUddfInput;
using testing::TwoDownloadsUddfInput;

class UddfDownloadTest : public ::testing::Test {
 protected:
  std::string Write(const QByteArray& document) {
    const std::string path = folder_.File("dives.uddf");
    testing::WriteText(path, document.toStdString());
    return path;
  }
  std::string Write(const UddfInput& input) { return Write(UddfDocument(input)); }

  // Answers the choice with the given dump and notes what it was offered.
  DumpChoice Answer(std::optional<int> answer) {
    return [this, answer](const QStringList& dumps) {
      offered_ = dumps;
      return answer;
    };
  }

  testing::TempFolder folder_;
  QStringList offered_;
};

TEST_F(UddfDownloadTest, TheOneDumpIsTakenAtItsTimeWithoutAChoice) {
  const UddfInput input = SampleUddfInput();
  const std::optional<ReopenedDownload> download = ReadUddfDownload(Write(input), Answer(0));
  ASSERT_TRUE(download);
  EXPECT_TRUE(offered_.isEmpty()) << "nothing to choose";
  EXPECT_EQ(download->image, input.memoryDumps.front().image);
  EXPECT_EQ(download->transferTime.day, input.memoryDumps.front().transferTime.day);
  EXPECT_EQ(download->transferTime.second, input.memoryDumps.front().transferTime.second);
  EXPECT_TRUE(download->merges.empty());
}

TEST_F(UddfDownloadTest, OfSeveralDumpsTheChosenOneIsTaken) {
  const UddfInput input = TwoDownloadsUddfInput();
  const std::optional<ReopenedDownload> download = ReadUddfDownload(Write(input), Answer(1));
  ASSERT_TRUE(download);
  ASSERT_EQ(offered_.size(), 2);
  EXPECT_TRUE(offered_[1].startsWith("2  ")) << offered_[1].toStdString();
  EXPECT_TRUE(offered_[1].endsWith("dc-034721")) << offered_[1].toStdString();
  EXPECT_EQ(download->image, input.memoryDumps[1].image);
  EXPECT_EQ(download->transferTime.day, input.memoryDumps[1].transferTime.day);
}

// A dump's time that names no moment is offered quoted in the diver's language's marks, what
// the file holds there shown as its characters (a C1 control, which XML lets through, as \xHH).
TEST_F(UddfDownloadTest, AnUnreadableTimeIsOfferedQuotedInEnglish) {
  const UddfInput input = TwoDownloadsUddfInput();
  QByteArray text = UddfDocument(input);
  const QByteArray time =
      QByteArray::fromStdString(TextOfDateTime(input.memoryDumps[0].transferTime, 'T'));
  const qsizetype at = text.indexOf(time, text.indexOf("<divecomputerdump"));
  ASSERT_GT(at, 0) << time.toStdString();
  text.replace(at, time.size(), "gestern&#x9B;2J");
  ASSERT_TRUE(ChooseTextLanguage(UiLanguage::English));
  const bool taken = ReadUddfDownload(Write(text), Answer(std::nullopt)).has_value();
  ChooseTextLanguage(UiLanguage::German);
  EXPECT_FALSE(taken);
  ASSERT_EQ(offered_.size(), 2);
  EXPECT_EQ(offered_[0], "1  “gestern\\xC2\\x9B2J”  dc-034721");
}

TEST_F(UddfDownloadTest, ACancelledChoiceTakesNone) {
  EXPECT_FALSE(ReadUddfDownload(Write(TwoDownloadsUddfInput()), Answer(std::nullopt)));
}

struct RefusedCase {
  const char* name;
  std::string document;
  const char* messagePart;
};

class RefusedUddfTest : public UddfDownloadTest,
                        public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedUddfTest, IsRefusedWithItsCause) {
  try {
    ReadUddfDownload(Write(QByteArray::fromStdString(GetParam().document)), Answer(0));
    FAIL() << "taken";
  } catch (const YaroError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().messagePart), std::string::npos)
        << error.what();
  }
}

std::string WithoutDumps() {
  UddfInput input = SampleUddfInput();
  input.memoryDumps.clear();
  return UddfDocument(input).toStdString();
}

// The sample's document with one of its dump's parts replaced: the last such element, since the
// dump comes last.
std::string Replaced(const std::string& element, const std::string& text) {
  std::string document = UddfDocument(SampleUddfInput()).toStdString();
  const std::size_t start = document.rfind("<" + element + ">") + element.size() + 2;
  const std::size_t end = document.rfind("</" + element + ">");
  return document.replace(start, end - start, text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedUddfTest,
    ::testing::Values(RefusedCase{"NoDump", WithoutDumps(), "enthält kein Speicherabbild"},
                      RefusedCase{"DamagedDump", Replaced("dcdump", "QUJD"), "beschädigt"},
                      RefusedCase{"NoMoment", Replaced("datetime", "2026-02-30T10:00:00"),
                                  "kein gültiger Zeitpunkt"},
                      RefusedCase{"NoXml", "Logbuch", "keine lesbare UDDF-Datei"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
