// The file steps of the transfer sequence on the real file system: the logbook file appears
// complete or not at all, and an existing file is never replaced (WriteFileAtomically).
#pragma once

#include "transfer/transfer_sequence.h"

namespace yaro {

class LogbookWriter : public TransferFrontEnd {
 public:
  bool FileExists(const std::string& path) override;
  void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override;
};

}  // namespace yaro
