// The core's one error kind: a value in the image or in a logbook entry that the logbook file
// cannot hold, or a computation outside its range.
#pragma once

#include "transfer/errors.h"

namespace yaro {

// A value in the image or in a logbook entry that the logbook file cannot hold.
class DecodingError : public YaroError {
 public:
  using YaroError::YaroError;
};

}  // namespace yaro
