// The archive's own error: a record text that this version cannot read.
#pragma once

#include "image/errors.h"

namespace yaro {

class ArchiveRecordError : public YaroError {
 public:
  using YaroError::YaroError;
};

}  // namespace yaro
