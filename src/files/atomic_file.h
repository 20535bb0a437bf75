// Files that appear complete or not at all: written to a temporary file in the same folder
// (".yaro-" and six letters or digits), flushed to the disk, then moved into place. A signal that
// ends the program meanwhile removes the temporary file first (RemovedOnSignal), or, where the
// caller asks, puts it in place once it is complete (OnSignal); a write past the file size limit
// fails like one onto a full disk. Only SIGKILL, a crash or a power loss can leave it. Where the
// file system can link neither way, the file is written in place instead (FileCalls).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "files/file_errors.h"

namespace yaro {

// Replace: a symbolic link at the path stays, and the file it leads to is replaced
// (FileBehindLinks).
enum class ExistingFile { Keep, Replace };

// Throws FileExistsError when the path is taken and existing is Keep (that file stays as it is),
// FileCreateError when the file cannot be created, FileAccessError when writing, syncing or moving
// it into place fails; after any failure nothing new is left at the path.
// The error messages name the path and the system's reason (SystemReason).
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         ExistingFile existing);

// How the bytes reach the open file: like the system's write, the count taken or -1 with errno.
using FileWriteFunction =
    std::function<std::ptrdiff_t(int descriptor, const std::uint8_t* bytes, std::size_t count)>;

// The same with the bytes going through write, so that a test can make the disk fill up at any
// byte or put a file at the path before the move.
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         ExistingFile existing, const FileWriteFunction& write);

// How a finished file is linked into place, like the system's call: 0, or -1 with errno.
using FileLinkFunction = std::function<int(const char* from, const char* to)>;

// How the written file is flushed to the disk, like fsync: 0, or -1 with errno.
using FileSyncFunction = std::function<int(int descriptor)>;

// The system calls that put a file on the disk, so that a test can make any of them fail.
struct FileCalls {
  FileWriteFunction write;
  FileLinkFunction renameWithoutReplacing;  // renameat2 with RENAME_NOREPLACE
  FileLinkFunction link;
  FileSyncFunction sync;
};

// The system's own calls.
FileCalls SystemFileCalls();

// The same through the calls given. When the file system has neither way of linking a file into
// place without replacing (FAT through FUSE, some network file systems), the file is created at
// the path only where none is (O_EXCL), written and synced, and removed again when a step fails:
// it is still never put over another, and a failure leaves nothing, but a power loss while it is
// written can leave it short.
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         ExistingFile existing, const FileCalls& calls);

// Takes the file's bytes piece after piece, in their order.
using FileBytesSink = std::function<void(std::span<const std::uint8_t> piece)>;

// Hands the whole file to the sink, in as many pieces as it likes, so that a large file is never
// held in memory whole. It lets the sink's exceptions pass. Where the file is written in place
// instead (FileCalls), it is called a second time and must give the same bytes again.
using FileContent = std::function<void(const FileBytesSink& sink)>;

// WriteFileAtomically with the bytes that the content gives. An exception of the content leaves
// nothing new at the path either, and passes on.
void WriteFileAtomically(const std::string& path, const FileContent& content,
                         ExistingFile existing);
void WriteFileAtomically(const std::string& path, const FileContent& content, ExistingFile existing,
                         const FileCalls& calls);

// What a signal that ends the program does with the file while it is written. RemoveTheFile:
// it is gone, as half a logbook or export is worse than none. PlaceACompleteFile: once every
// byte is written (synced or not), it is linked to the path where no file is, as the write
// would have done, for a file that may be the only copy of what it holds (a received image);
// where that fails it stays under its temporary name. An incomplete one is removed all the same.
enum class OnSignal { RemoveTheFile, PlaceACompleteFile };

// The same, with what a signal does chosen by the caller.
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         ExistingFile existing, OnSignal onSignal,
                         const FileCalls& calls = SystemFileCalls());
void WriteFileAtomically(const std::string& path, const FileContent& content, ExistingFile existing,
                         OnSignal onSignal, const FileCalls& calls = SystemFileCalls());

// Gives the file at from the name to, where no file has it: renamed, or linked there and its old
// name removed. Returns 0, or the error that left it where it is (EEXIST: the name is taken).
int MoveWithoutReplacing(const std::string& from, const std::string& to);

// True for the name of a temporary file of WriteFileAtomically: ".yaro-" and six letters or
// digits.
bool IsTemporaryFileName(std::string_view name);

// True when a file exists at the path; a folder does not count.
bool FileExists(const std::string& path);

}  // namespace yaro
