// What a UDDF file is made of: the accepted dives and what the info panel and the transfer know
// about the computer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "decoding/dive.h"
#include "decoding/unpacked_transfer.h"

namespace yaro {

// The PC's local time, as the file states when it was made.
struct UddfDateTime {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

struct UddfInput {
  std::vector<Dive> dives;                     // the accepted dives after merges, oldest first
  std::string modelName;                       // as the info panel shows it
  std::array<std::uint8_t, 3> serialNumber{};  // in the panel's order, "03 47 21"
  UddfDateTime transferTime;
  std::string programVersion;  // ProgramVersion()
};

// The dives of a transfer as the list leaves them, with the panel's model name and serial number.
UddfInput UddfInputOf(const UnpackedTransfer& transfer, const std::string& programVersion);

}  // namespace yaro
