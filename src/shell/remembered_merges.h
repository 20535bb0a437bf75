// The merges a diver made in an archived download's list, made again on the same image.
#pragma once

#include <vector>

#include "archive/dive_identity.h"
#include "decoding/unpacked_transfer.h"

namespace yaro {

// Makes each merge, in the order given, where its later dive still follows its earlier one in the
// list and the merge can be made; any other is left out. Returns how many were made.
int ApplyRememberedMerges(UnpackedTransfer& transfer, const std::vector<RememberedMerge>& merges);

}  // namespace yaro
