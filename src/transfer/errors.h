// The base of YARO's errors: each carries a German message that is shown to the user as it is.
// Each layer keeps its own kinds beside the code that throws them.
#pragma once

#include <stdexcept>
#include <string>

namespace yaro {

class YaroError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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
