#pragma once

#include <ctime>

#include "image/local_date_time.h"

namespace yaro {

// The PC's local date and time now.
LocalDateTime LocalNow();

// The PC's local date and time at that second since the epoch, such as a file's modification.
LocalDateTime LocalDateTimeAt(std::time_t seconds);

}  // namespace yaro
