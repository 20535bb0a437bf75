// The dive computer's clock against the PC's local time, and the date and start minute of a dive.
#pragma once

#include <cstdint>

#include "transfer/shared_state.h"

namespace yaro {

// The device clock at image offsets 2044 to 2047, in half-second ticks since 1994-01-01 00:00.
std::uint32_t DeviceClock(const SharedState& state);

// Sets ClockOffset from TransferTime and the device clock. The whole unsigned range of the clock
// is valid: it passes 2^31 ticks on 2028-01-10, and the offset is kept in 64 bits.
void ComputeClockOffset(SharedState& state);

// Writes DayNumber (record bytes 2 to 4) and StartMinute (bytes 6, 7) of entry k (1 to 37).
// Throws DecodingError when the entry's stamp plus ClockOffset is negative.
void DecodeDiveDateTime(SharedState& state, int k);

}  // namespace yaro
