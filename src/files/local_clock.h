#pragma once

#include "image/local_date_time.h"

namespace yaro {

// The PC's local date and time now.
LocalDateTime LocalNow();

}  // namespace yaro
