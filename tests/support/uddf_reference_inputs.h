// The inputs of the reference UDDF files in tests/export/reference: the sample transfer, the same
// with a merge, and a file of two computers with every download's image. Built from the images
// alone, so that they stay the same whichever dives and images a whole logbook picks.
#pragma once

#include <stdexcept>
#include <vector>

#include "decoding/decoded_transfer.h"
#include "divelist/dive_merge.h"
#include "export/uddf_input.h"
#include "support/sample_transfer.h"
#include "support/two_computers_history.h"

namespace yaro::testing {

inline constexpr const char* kReferenceVersion = "1.64";

// The sample's dive 8 follows dive 7 after four minutes at the surface.
inline UddfInput SampleMergedUddfInput() {
  UnpackedTransfer transfer = SampleTransfer();
  if (MergeDive(transfer.logbook, 8) != MergeResult::Merged) {
    throw std::logic_error("dive 8 of the sample does not merge");
  }
  return UddfInputOf(DecodeTransfer(transfer), kReferenceVersion);
}

// The dives of each computer's newest download, and the images of all downloads, oldest first,
// each linked to its computer: the shape of a whole logbook's file.
inline UddfInput TwoComputersUddfInput() {
  const std::vector<HistoryDownload> downloads = TwoComputersDownloads();
  UddfInput first;
  UddfInput second;
  for (const HistoryDownload& download : downloads) {
    const bool ofFirst = download.name.starts_with(SerialNumberName(kFirstComputer));
    (ofFirst ? first : second) =
        UddfInputOf(DecodeTransfer(UnpackTransfer(download.image, download.record.transferTime)),
                    kReferenceVersion);
  }
  UddfInput input = first;
  input.furtherComputers = {{second.dives, second.modelName, second.serialNumber}};
  input.memoryDumps.clear();
  for (const HistoryDownload& download : downloads) {
    const bool ofFirst = download.name.starts_with(SerialNumberName(kFirstComputer));
    input.memoryDumps.push_back(
        {download.record.transferTime, download.image, ofFirst ? std::size_t{0} : 1});
    input.transferTime = download.record.transferTime;
  }
  return input;
}

}  // namespace yaro::testing
