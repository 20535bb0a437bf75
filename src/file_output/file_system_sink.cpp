/*
 * Passes the transfer's file steps to the file layer and turns its three error types into a
 * FileWriteResult, so that the caller gets an outcome with its message instead of an exception.
 */
#include "file_output/file_system_sink.h"

#include <functional>

#include "file_output/uddf_writer.h"
#include "files/atomic_file.h"
#include "program_version/program_version.h"

namespace yaro {

namespace {

// The file layer's errors as the sequence takes them.
FileWriteResult ResultOf(const std::function<void()>& write) {
  // Runs the write at once, within the caller's scope, so the lambdas may capture by reference. An
  // exception of another type passes through.
  try {
    write();
  } catch (const FileExistsError& error) {
    return {FileWriteEnd::Exists, error.what(), error.Text()};
  } catch (const FileCreateError& error) {
    return {FileWriteEnd::NotCreated, error.what(), error.Text()};
  } catch (const FileAccessError& error) {
    return {FileWriteEnd::NotWritten, error.what(), error.Text()};
  }
  return {FileWriteEnd::Written, ""};
}

}  // namespace

bool FileSystemSink::FileExists(const std::string& path) {
  // Without the qualifier the name would find this method, which would call itself without end.
  return yaro::FileExists(path);
}

FileWriteResult FileSystemSink::WriteFile(const std::string& path,
                                          std::span<const std::uint8_t> bytes) {
  return ResultOf([&] { WriteFileAtomically(path, bytes, ExistingFile::Keep); });
}

FileWriteResult FileSystemSink::WriteUddf(const std::string& path,
                                          const DecodedTransfer& transfer) {
  // Built outside ResultOf: an exception from here reaches the caller as it is.
  const UddfInput input = UddfInputOf(transfer, ProgramVersion());
  return ResultOf([&] { WriteUddfFile(path, input); });
}

}  // namespace yaro
