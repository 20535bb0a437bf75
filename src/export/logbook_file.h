#pragma once

#include <cstdint>
#include <vector>

#include "transfer/shared_state.h"

namespace yaro {

// The bytes of the logbook file for the dives as the state holds them: the header, then per dive
// its record and profile bytes. Runs the decoders, so ExportRecord and one ProfileBuffer byte per
// profile may change, as when the file is written.
std::vector<std::uint8_t> LogbookFileBytes(SharedState& state);

}  // namespace yaro
