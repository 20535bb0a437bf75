// What yaro-cli tells the diver when a --merge is not made; the desktop's double-click stays
// silent.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "divelist/dive_merge.h"

namespace yaro::cli {

// The refused --merge N, the n-th of count given, and why, against a list of diveCount dives.
std::string MergeRefusalMessage(int dive, MergeResult reason, int diveCount, std::size_t n,
                                std::size_t count);

// Makes the merges in their order, each on the list the one before left; the first refused one
// ends them, and its message is returned.
std::optional<std::string> MergeInOrder(UnpackedLogbook& logbook, const std::vector<int>& merges);

}  // namespace yaro::cli
