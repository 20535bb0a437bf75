#pragma once

#include "transfer/shared_state.h"

namespace yaro {

// The PC's local date and time now.
LocalDateTime LocalNow();

}  // namespace yaro
