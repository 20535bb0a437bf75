// The transfer's file sink on the real file system: the logbook file and the UDDF file appear
// complete or not at all, and an existing file is never replaced (WriteFileAtomically).
#pragma once

#include "transfer/transfer_sequence.h"

namespace yaro {

class FileSystemSink final : public TransferFileSink {
 public:
  bool FileExists(const std::string& path) override;
  FileWriteResult WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override;
  // The UDDF file of UddfInputOf, with this program's version as its generator.
  FileWriteResult WriteUddf(const std::string& path, const DecodedTransfer& transfer) override;
};

}  // namespace yaro
