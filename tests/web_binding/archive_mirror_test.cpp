// The archive as the page mirrors it into the browser's storage: loaded whole, handed out whole,
// and after each call exactly the files written or removed, each with its bytes and time.
#include "web_binding/archive_mirror.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive_on_disk/archive_store.h"
#include "support/sample_transfer.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Whole seconds, as every file system keeps them.
constexpr double kChristmas = 1798185600000.0;  // 2026-12-25 00:00:00 UTC

Bytes Text(const std::string& text) {
  return {text.begin(), text.end()};
}

std::vector<ArchiveFile> Stored() {
  const MemoryImage image = testing::SampleImage();
  return {
      {"034721/2024-09-02_19-30-00.bin", Bytes(image.begin(), image.end()), kChristmas},
      {"034721/2024-09-02_19-30-00.txt",
       Text("yaro-archive-record 1\ntransfer-time 2024-09-02 19:30:00\nend accepted\n"),
       kChristmas + 1000},
      {"failed/2024-09-01_08-00-00.bin", Bytes(100, 0x55), kChristmas + 2000},
  };
}

// Node's own files (NODERAWFS), on which the core's tests run as WebAssembly, take a time set in
// milliseconds for seconds in emscripten 3.1.6; the module's test under node checks the times on
// the memory file system the page's module has.
#ifdef __EMSCRIPTEN__
constexpr bool kTimesAreKept = false;
#else
constexpr bool kTimesAreKept = true;
#endif

// The files without their times where those are not kept.
std::vector<ArchiveFile> AsKept(std::vector<ArchiveFile> files) {
  if (!kTimesAreKept) {
    for (ArchiveFile& file : files) {
      file.modified = 0;
    }
  }
  return files;
}

std::vector<std::string> Paths(const std::vector<ArchiveFile>& files) {
  std::vector<std::string> paths;
  for (const ArchiveFile& file : files) {
    paths.push_back(file.path);
  }
  return paths;
}

TEST(ArchiveMirror, WhatIsLoadedIsNoChangeAndComesBackWithItsTimes) {
  testing::TempFolder folder;
  ArchiveMirror mirror(folder.path() / "archive");
  mirror.Load(Stored());
  const ArchiveChanges changes = mirror.Changes();
  EXPECT_TRUE(changes.written.empty());
  EXPECT_TRUE(changes.removed.empty());
  EXPECT_EQ(AsKept(ArchiveFiles(folder.path() / "archive")), AsKept(Stored()));
}

TEST(ArchiveMirror, LoadingReplacesWhatWasThere) {
  testing::TempFolder folder;
  ArchiveMirror mirror(folder.path() / "archive");
  mirror.Load(Stored());
  const std::vector<ArchiveFile> fewer = {Stored()[2]};
  mirror.Load(fewer);
  EXPECT_EQ(AsKept(ArchiveFiles(folder.path() / "archive")), AsKept(fewer));
  EXPECT_TRUE(mirror.Changes().written.empty());
}

// The archive's own writes: an image, its record written and then replaced, a file removed.
TEST(ArchiveMirror, TellsEachFileWrittenOrRemovedOnce) {
  testing::TempFolder folder;
  const fs::path archive = folder.path() / "archive";
  ArchiveMirror mirror(archive);
  mirror.Load(Stored());
  LocalDateTime later = sample::kTransferTime;
  later.hour = 21;
  ArchivedDownload kept = ArchiveDownload(archive, testing::SampleImage(), later);
  ArchiveChanges changes = mirror.Changes();
  EXPECT_EQ(Paths(changes.written), std::vector<std::string>{"034721/2024-09-02_21-30-00.bin"});
  EXPECT_EQ(changes.written[0].bytes, testing::ReadBytes(kept.image));
  EXPECT_GT(changes.written[0].modified, kChristmas);

  UpdateArchiveRecord(kept, {later, {}, ListEnd::Cancelled});
  UpdateArchiveRecord(kept, {later, {}, ListEnd::Accepted});
  changes = mirror.Changes();
  ASSERT_EQ(Paths(changes.written), std::vector<std::string>{"034721/2024-09-02_21-30-00.txt"});
  EXPECT_EQ(changes.written[0].bytes, testing::ReadBytes(kept.record));
  EXPECT_TRUE(changes.removed.empty());

  fs::remove(archive / "failed/2024-09-01_08-00-00.bin");
  changes = mirror.Changes();
  EXPECT_TRUE(changes.written.empty());
  EXPECT_EQ(changes.removed, std::vector<std::string>{"failed/2024-09-01_08-00-00.bin"});
  EXPECT_TRUE(mirror.Changes().removed.empty());
}

TEST(ArchiveMirror, RefusesAPathThatLeavesTheFolderBeforeWritingAny) {
  for (const char* path :
       {"../elsewhere.bin", "/etc/elsewhere.bin", "", "034721/../../x.bin", "./034721/x.bin"}) {
    SCOPED_TRACE(path);
    testing::TempFolder folder;
    ArchiveMirror mirror(folder.path() / "archive");
    mirror.Load(Stored());
    std::vector<ArchiveFile> files = {Stored()[0], {path, Text("x"), 0}};
    EXPECT_THROW(mirror.Load(files), std::invalid_argument);
    EXPECT_THROW(WriteArchiveFiles(folder.path() / "other", files), std::invalid_argument);
    EXPECT_EQ(AsKept(ArchiveFiles(folder.path() / "archive")), AsKept(Stored()));
    EXPECT_FALSE(fs::exists(folder.path() / "other"));
  }
}

TEST(ArchiveMirror, NoFolderHoldsNoFiles) {
  testing::TempFolder folder;
  EXPECT_TRUE(ArchiveFiles(folder.path() / "archive").empty());
  ArchiveMirror mirror(folder.path() / "archive");
  EXPECT_TRUE(mirror.Changes().written.empty());
}

}  // namespace
}  // namespace yaro
