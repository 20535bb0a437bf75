/*
 * These tests run WriteAcceptedLogbook on a SharedState in a temporary folder and look at what is
 * on disk afterwards. A file that cannot be created is reported through FileError, whereas an
 * existing file and a decoding error come as exceptions.
 */
#include "export/logbook_writer.h"

#include <gtest/gtest.h>

#include "export/logbook_file.h"
#include "platform/atomic_file.h"
#include "support/dive_builder.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::SetDives;

using testing::TempFolder;

TEST(WriteAcceptedLogbook, WritesTheFileBytes) {
  TempFolder folder;
  SharedState state;
  SetDives(state, {{}, {}});
  state.LogFilePath = folder.File("new.log");
  WriteAcceptedLogbook(state);
  EXPECT_FALSE(state.FileError);
  // The expected bytes come from a second, equal state, so nothing the writer does to the first
  // can affect them.
  SharedState again;
  SetDives(again, {{}, {}});
  EXPECT_EQ(testing::ReadBytes(state.LogFilePath), LogbookFileBytes(again));
}

TEST(WriteAcceptedLogbook, AMissingFolderSetsFileError) {
  TempFolder folder;
  SharedState state;
  state.LogFilePath = folder.File("missing/new.log");
  WriteAcceptedLogbook(state);
  EXPECT_TRUE(state.FileError);
}

TEST(WriteAcceptedLogbook, AFileThatAppearedMeanwhileStays) {
  TempFolder folder;
  SharedState state;
  state.LogFilePath = folder.File("new.log");
  testing::WriteText(state.LogFilePath, "someone else's");
  EXPECT_THROW(WriteAcceptedLogbook(state), FileExistsError);
  // The 14 characters written above are still there.
  EXPECT_EQ(testing::ReadBytes(state.LogFilePath).size(), 14u);
  EXPECT_FALSE(state.FileError);
}

TEST(WriteAcceptedLogbook, ADecodingErrorWritesNothing) {
  TempFolder folder;
  SharedState state;
  SetDives(state, {{30, 1000, 5}});
  // Byte 5 holds the interval's minutes; this dive has an interval, so the digits are read.
  state.LogbookTable[1][5] = 0x6A;  // not a decimal digit
  state.LogFilePath = folder.File("new.log");
  EXPECT_THROW(WriteAcceptedLogbook(state), DecodingError);
  // Not even an empty or temporary file remains.
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace yaro
