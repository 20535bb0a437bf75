// The archive's own error: a record text that this version cannot read.
#pragma once

#include "texts/errors.h"

namespace yaro {

class ArchiveRecordError : public YaroError {
 public:
  using YaroError::YaroError;
};

}  // namespace yaro
