// What yaro-cli tells the diver when a --merge is not made; the desktop's double-click stays
// silent.
#pragma once

#include <string>

#include "divelist/dive_merge.h"

namespace yaro::cli {

// The refused --merge N, the n-th of count given, and why, against a list of diveCount dives.
std::string MergeRefusalMessage(int dive, MergeResult reason, int diveCount, std::size_t n,
                                std::size_t count);

}  // namespace yaro::cli
