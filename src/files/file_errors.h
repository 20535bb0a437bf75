// The errors of the file layer: a file that may not be replaced, one that cannot be created, and
// any other failure to read or write one. Each carries a German message, shown as it is.
#pragma once

#include "texts/errors.h"

namespace yaro {

// Creating, writing or reading a file failed.
class FileAccessError : public YaroError {
 public:
  using YaroError::YaroError;
};

// A file was found at the target path that may not be replaced.
class FileExistsError : public FileAccessError {
 public:
  using FileAccessError::FileAccessError;
};

// The file could not be created at all (missing folder, no permission); nothing was written.
class FileCreateError : public FileAccessError {
 public:
  using FileAccessError::FileAccessError;
};

}  // namespace yaro
