// What became of a file that the transfer sequence asked its front end to write. A result, not an
// exception, so that the sequence needs nothing of the file layer's error types.
#pragma once

#include <string>

#include "texts/core_text.h"

namespace yaro {

enum class FileWriteEnd {
  Written,
  Exists,      // a file at the path, which stays as it is; nothing written
  NotCreated,  // missing folder, no permission; nothing written
  NotWritten,  // writing failed; nothing left at the path
};

struct FileWriteResult {
  FileWriteEnd end = FileWriteEnd::Written;
  std::string reason;     // the error's own message, naming the path; empty when written
  CoreText reasonText{};  // the same message as a text, for a shell that translates it

  friend bool operator==(const FileWriteResult&, const FileWriteResult&) = default;
};

}  // namespace yaro
