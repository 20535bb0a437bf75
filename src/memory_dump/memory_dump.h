// The dive computer's memory image as a UDDF file carries it in dcdump: compressed with bzip2,
// then Base64, as the UDDF standard asks of memory dumps, with the transfer time beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/local_date_time.h"
#include "image/memory_image.h"
#include "texts/errors.h"

namespace yaro {

// A dcdump text that holds no image we can take: no Base64, no bzip2 stream, or too large.
class MemoryDumpError : public YaroError {
 public:
  using YaroError::YaroError;
};

// The bytes compressed with bzip2 in its largest blocks. Throws MemoryDumpError when bzip2 fails.
std::vector<std::uint8_t> Bzip2Compressed(std::span<const std::uint8_t> bytes);

// The bytes compressed with bzip2 and encoded in Base64, in one line.
std::string MemoryDumpText(std::span<const std::uint8_t> bytes);

// The bytes of a dcdump text; white space in it is allowed, as in any Base64 of XML. Throws
// MemoryDumpError when it is damaged, holds anything behind its bzip2 stream or would give more
// than mostBytes.
std::vector<std::uint8_t> MemoryDumpBytes(std::string_view text, std::size_t mostBytes);

// The memory image of a dcdump text, exactly 2051 bytes. Throws MemoryDumpError for a damaged dump
// or one of another size.
MemoryImage MemoryDumpImage(std::string_view text);

// The transfer time that a dump's datetime text states, "2026-12-25T16:01:31". Throws
// MemoryDumpError when it names no moment.
LocalDateTime MemoryDumpTime(std::string_view dateTime);

}  // namespace yaro
