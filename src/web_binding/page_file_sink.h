// The files of the page's transfer, kept as bytes for the page to save: a browser asks the diver
// itself before it replaces a file, and a download never writes over one, so no file is found.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "transfer/transfer_sequence.h"

namespace yaro {

struct PageFile {
  std::string name;
  std::vector<std::uint8_t> bytes;

  friend bool operator==(const PageFile&, const PageFile&) = default;
};

class PageFileSink final : public TransferFileSink {
 public:
  bool FileExists(const std::string& path) override;
  FileWriteResult WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override;
  // The UDDF file of UddfInputOf with the project's version as its generator, its memory dump
  // compressed by bzip2: the bytes FileSystemSink writes to disk.
  FileWriteResult WriteUddf(const std::string& path, const DecodedTransfer& transfer) override;

  // In the order the sequence wrote them.
  const std::vector<PageFile>& Files() const { return files_; }

 private:
  std::vector<PageFile> files_;
};

// The whole UDDF text of the transfer, as FileSystemSink writes it.
std::vector<std::uint8_t> UddfFileBytes(const DecodedTransfer& transfer);

}  // namespace yaro
