// The serial port could not be opened or failed while it was in use.
#pragma once

#include "texts/errors.h"

namespace yaro {

class SerialPortError : public YaroError {
 public:
  using YaroError::YaroError;
};

}  // namespace yaro
