#pragma once

#include "transfer/shared_state.h"

namespace yaro {

// Merges dive a into dive a - 1 when the surface interval before dive a is at most 10 minutes.
// Returns false, with nothing changed, when the merge is not made.
bool MergeDive(SharedState& state, int a);

}  // namespace yaro
