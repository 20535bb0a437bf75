// The file steps of the transfer sequence on the real file system: the logbook file and the UDDF
// file appear complete or not at all, and an existing file is never replaced
// (WriteFileAtomically).
#pragma once

#include "transfer/transfer_sequence.h"

namespace yaro {

// The file steps alone, for a program that shows the list itself.
class LogbookFiles final : public TransferFileAccess {
 public:
  bool FileExists(const std::string& path) override;
  FileWriteResult WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override;
  FileWriteResult WriteUddf(const std::string& path, const UnpackedTransfer& transfer) override;
};

// The file steps, for a front end that adds the list.
class LogbookWriter : public TransferFrontEnd {
 public:
  bool FileExists(const std::string& path) override;
  FileWriteResult WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override;
  // The UDDF file of UddfInputOf, with this program's version as its generator.
  FileWriteResult WriteUddf(const std::string& path, const UnpackedTransfer& transfer) override;
};

}  // namespace yaro
