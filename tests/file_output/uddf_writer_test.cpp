/*
 * Checks in a temporary folder that the UDDF writer puts down exactly the bytes UddfDocument
 * builds, refuses a path already taken, and leaves nothing behind when it fails.
 */
#include "file_output/uddf_writer.h"

#include <gtest/gtest.h>

#include "file_output/uddf_document.h"
#include "files/atomic_file.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::TempFolder;

// Each call builds an equal input, so a test can write one and work out the expected bytes from
// another.
UddfInput OneDive() {
  UddfInput input;
  Dive dive;
  dive.depthCentimetres = 1850;
  dive.diveTimeMinutes = 28;
  input.dives = {dive};
  input.modelName = "Aladin Pro";
  input.serialNumber = {0x03, 0x47, 0x21};
  input.programVersion = "1.0";
  return input;
}

std::vector<std::uint8_t> BytesOf(const QByteArray& bytes) {
  return {bytes.begin(), bytes.end()};
}

TEST(WriteUddfFile, WritesTheUddfText) {
  TempFolder folder;
  const std::string path = folder.File("dives.uddf");
  WriteUddfFile(path, OneDive());
  EXPECT_EQ(testing::ReadBytes(path), BytesOf(UddfDocument(OneDive())));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"dives.uddf"});
}

TEST(WriteUddfFile, NeverReplacesAFile) {
  TempFolder folder;
  const std::string path = folder.File("dives.uddf");
  testing::WriteText(path, "someone else's");
  EXPECT_THROW(WriteUddfFile(path, OneDive()), FileExistsError);
  // The old text is 14 characters long, so another size would mean the file was touched.
  EXPECT_EQ(testing::ReadBytes(path).size(), 14u);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"dives.uddf"});
}

TEST(WriteUddfFile, AMissingFolderLeavesNothing) {
  TempFolder folder;
  // The folder missing is not created first, and the writer must not create it either.
  EXPECT_THROW(WriteUddfFile(folder.File("missing/dives.uddf"), OneDive()), FileCreateError);
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace yaro
