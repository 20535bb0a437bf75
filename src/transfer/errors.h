// The error types of YARO. Each carries a German message that is shown to the user as it is.
#pragma once

#include <stdexcept>
#include <string>

namespace yaro {

class YaroError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value in the image or in a logbook entry that the logbook file cannot hold.
class DecodingError : public YaroError {
 public:
  using YaroError::YaroError;
};

// The settings file holds something that is not a number where the port number belongs.
class InvalidNumberError : public YaroError {
 public:
  using YaroError::YaroError;
};

// The serial port could not be opened or failed while it was in use.
class SerialPortError : public YaroError {
 public:
  using YaroError::YaroError;
};

}  // namespace yaro
