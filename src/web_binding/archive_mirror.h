// The archive folder as the page mirrors it into the browser's own storage: loaded from there
// whole at the start, handed out whole for "Archiv sichern…", and after each call the files it
// wrote or removed, so that the page copies only those back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace yaro {

struct ArchiveFile {
  std::string path;  // relative to the archive folder, "034721/2026-12-22_10-15-00.bin"
  std::vector<std::uint8_t> bytes;
  // Milliseconds since 1970 as the browser counts them: failed/ keeps the images written last.
  double modified = 0;

  friend bool operator==(const ArchiveFile&, const ArchiveFile&) = default;
};

// Every file below the folder, by its relative path in order; none when there is no folder.
std::vector<ArchiveFile> ArchiveFiles(const std::filesystem::path& folder);

// Writes the files below the folder at their relative paths, each with its modification time,
// the folders on the way made for the user alone. A path that leaves the folder (absolute, "..",
// empty) is the caller's mistake: std::invalid_argument, before anything is written.
void WriteArchiveFiles(const std::filesystem::path& folder, const std::vector<ArchiveFile>& files);

struct ArchiveChanges {
  std::vector<ArchiveFile> written;  // new or replaced, by path
  std::vector<std::string> removed;  // by path
};

// The archive folder as the page last saw it. A file counts as changed when its inode, size or
// modification time is another: the archive never changes a file in place, each is written
// whole under a new name and then given its own (and the memory file system never reuses an
// inode number).
class ArchiveMirror {
 public:
  explicit ArchiveMirror(std::filesystem::path folder);

  // Replaces what the folder holds by the files given, as the page's storage holds them; they
  // are no change.
  void Load(const std::vector<ArchiveFile>& files);
  // What was written or removed since the last call, or since Load.
  ArchiveChanges Changes();
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  struct Seen {
    std::uintmax_t inode = 0;
    std::uintmax_t size = 0;
    double modified = 0;
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  std::map<std::string, Seen> Look() const;

  std::filesystem::path folder_;
  std::map<std::string, Seen> seen_;
};

}  // namespace yaro
