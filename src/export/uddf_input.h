// What a UDDF file is made of: the accepted dives and what the info panel and the transfer know
// about the computer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "decoding/decoded_transfer.h"
#include "decoding/dive.h"
#include "image/local_date_time.h"
#include "image/memory_image.h"

namespace yaro {

// A download's memory image as received, with its transfer time.
struct UddfMemoryDump {
  LocalDateTime transferTime;
  MemoryImage image{};
};

struct UddfInput {
  std::vector<Dive> dives;                     // the accepted dives after merges, oldest first
  std::string modelName;                       // as the info panel shows it
  std::array<std::uint8_t, 3> serialNumber{};  // in the panel's order, "03 47 21"
  LocalDateTime transferTime;                  // the PC's, as the file states when it was made
  std::string programVersion;                  // ProgramVersion()
  std::vector<UddfMemoryDump> memoryDumps;     // the images the dives come from
};

// The dives of a transfer as the list leaves them, with the panel's model name and serial number,
// and the image they come from.
UddfInput UddfInputOf(const DecodedTransfer& transfer, const std::string& programVersion);

}  // namespace yaro
