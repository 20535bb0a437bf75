// The merges a diver made in an archived download's list, made again on a download's image: when
// an archived download is opened again, and for each download the whole logbook takes.
#pragma once

#include <vector>

#include "archive/dive_identity.h"
#include "decoding/unpacked_transfer.h"

namespace yaro {

// What became of one remembered merge on the list.
enum class MergeOutcome {
  Made,
  NotBothHeld,    // a dive of it is not in the list, or was merged into another one before
  NotSideBySide,  // both are there, but the later one does not follow the earlier one
  Refused,        // side by side, but the merge rule refuses it (the merged dive too long…)
};

// Makes each merge, in the order given, where its later dive follows its earlier one in the list
// as the merges before it left it, and the merge can be made; any other is left out. One outcome
// for each merge, in their order.
std::vector<MergeOutcome> ApplyRememberedMerges(UnpackedTransfer& transfer,
                                                const std::vector<RememberedMerge>& merges);

}  // namespace yaro
