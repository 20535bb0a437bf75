/*
 * Builds the UDDF input of a single transfer, and lists an input's computers in the one order that
 * the memory dumps' indexes refer to.
 */
#include "export/uddf_input.h"

#include "divelist/computer_info.h"

namespace yaro {

UddfInput UddfInputOf(const DecodedTransfer& transfer, const std::string& programVersion) {
  UddfInput input;
  input.dives = transfer.dives;
  input.modelName = ModelText(transfer.computer.model);
  input.serialNumber = transfer.computer.serialNumber;
  input.transferTime = transfer.transferTime;
  input.programVersion = programVersion;
  // The dump's computer index keeps its default 0, the input's own computer, as a transfer has
  // just one.
  input.memoryDumps = {{transfer.transferTime, transfer.image}};
  return input;
}

std::vector<UddfComputer> UddfComputersOf(const UddfInput& input) {
  std::vector<UddfComputer> computers = {{input.dives, input.modelName, input.serialNumber}};
  computers.insert(computers.end(), input.furtherComputers.begin(), input.furtherComputers.end());
  return computers;
}

}  // namespace yaro
