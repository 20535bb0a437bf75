// What a UDDF file is made of: the accepted dives and what the info panel and the transfer know
// about the computer; for the whole logbook, the dives of every computer in the archive.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "decoding/decoded_transfer.h"
#include "decoding/dive.h"
#include "image/local_date_time.h"
#include "image/memory_image.h"

namespace yaro {

// A download's memory image as received, with its transfer time and the computer it comes from:
// 0 the input's own computer, 1 the first of its further computers, and so on.
struct UddfMemoryDump {
  LocalDateTime transferTime;
  MemoryImage image{};
  std::size_t computer = 0;
};

// A dive computer of the file with its dives, which make repetition groups of their own.
struct UddfComputer {
  std::vector<Dive> dives;                     // oldest first
  std::string modelName;                       // as the info panel shows it
  std::array<std::uint8_t, 3> serialNumber{};  // in the panel's order, "03 47 21"
};

struct UddfInput {
  std::vector<Dive> dives;                     // the accepted dives after merges, oldest first
  std::string modelName;                       // as the info panel shows it
  std::array<std::uint8_t, 3> serialNumber{};  // in the panel's order, "03 47 21"
  // A file of several computers: the others, each with its own dives; none for one transfer.
  std::vector<UddfComputer> furtherComputers;
  LocalDateTime transferTime;               // the PC's, as the file states when it was made
  std::string programVersion;               // ProgramVersion()
  std::vector<UddfMemoryDump> memoryDumps;  // the images the dives come from
};

// The dives of a transfer as the list leaves them, with the panel's model name and serial number,
// and the image they come from.
UddfInput UddfInputOf(const DecodedTransfer& transfer, const std::string& programVersion);

// Every computer of the input in the file's order: its own, then the further ones.
std::vector<UddfComputer> UddfComputersOf(const UddfInput& input);

}  // namespace yaro
