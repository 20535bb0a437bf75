/*
 * Turns a dive history gathered over several downloads into the input of a UDDF export. The dives
 * are grouped by serial number, each group becomes a computer, and the downloads the dives draw on
 * follow as memory dumps. Computers and dumps are tied together by position in the sorted device
 * map, so both must be built from the same map.
 */
#include "export/history_uddf_input.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>

#include "decoding/entry_decoders.h"
#include "decoding/serial_number.h"
#include "divelist/computer_info.h"

namespace yaro {

namespace {

using SerialNumberBytes = std::array<std::uint8_t, 3>;
using DivesByDevice = std::map<SerialNumberBytes, std::vector<const HistoryDive*>>;

// The pointers refer into the history's own dives, so the history must outlive the map unchanged.
DivesByDevice DivesOfEachDevice(const DiveHistory& history) {
  DivesByDevice devices;
  for (const HistoryDive& dive : history.dives) {
    devices[dive.identity.serialNumber].push_back(&dive);
  }
  return devices;
}

// Download indices rise with age order, so the largest is the newest: entries from downloads 0, 2
// and 1 take the model from 2.
UddfComputer ComputerOf(const SerialNumberBytes& serialNumber,
                        const std::vector<const HistoryDive*>& dives,
                        const std::vector<HistoryDownload>& downloads) {
  UddfComputer computer;
  std::size_t newest = 0;
  for (const HistoryDive* dive : dives) {
    computer.dives.push_back(dive->dive);
    newest = std::max(newest, dive->entryDownload);
  }
  computer.modelName = ModelText(ModelByte(downloads[newest].image));
  computer.serialNumber = serialNumber;
  return computer;
}

// The downloads that gave a dive its entry, its profile or its date, oldest first: the image a
// dive is dated from is carried, so that it gives that dive the date the file states.
std::set<std::size_t> DownloadsUsed(const DiveHistory& history) {
  // A set carries a download once, however many dives use it, and yields the indices in ascending
  // order.
  std::set<std::size_t> used;
  for (const HistoryDive& dive : history.dives) {
    used.insert(dive.entryDownload);
    used.insert(dive.profileDownload);
    used.insert(dive.dateDownload);
  }
  return used;
}

// Index 0 is the computer in the main fields, 1 the first of the further ones. A serial number
// without dives gives the number of devices.
std::size_t ComputerIndex(const DivesByDevice& devices, const SerialNumberBytes& serialNumber) {
  return static_cast<std::size_t>(std::distance(devices.begin(), devices.find(serialNumber)));
}

}  // namespace

UddfInput HistoryUddfInput(const DiveHistory& history,
                           const std::vector<HistoryDownload>& downloads,
                           const std::string& programVersion) {
  UddfInput input;
  input.programVersion = programVersion;
  const DivesByDevice devices = DivesOfEachDevice(history);
  if (devices.empty()) {
    return input;
  }
  std::vector<UddfComputer> computers;
  for (const auto& [serialNumber, dives] : devices) {
    computers.push_back(ComputerOf(serialNumber, dives, downloads));
  }
  // Only the dives are moved out here; the name and serial number of the first computer stay
  // readable.
  input.dives = std::move(computers.front().dives);
  input.modelName = computers.front().modelName;
  input.serialNumber = computers.front().serialNumber;
  input.furtherComputers.assign(std::make_move_iterator(computers.begin() + 1),
                                std::make_move_iterator(computers.end()));
  for (const std::size_t index : DownloadsUsed(history)) {
    const HistoryDownload& download = downloads[index];
    input.memoryDumps.push_back({download.record.transferTime, download.image,
                                 ComputerIndex(devices, SerialNumber(download.image))});
    // Overwritten each round, so the last used download's time remains: with 0 and 2 used of four,
    // that of 2.
    input.transferTime = download.record.transferTime;
  }
  return input;
}

}  // namespace yaro
