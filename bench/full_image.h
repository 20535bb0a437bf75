// A memory image with every logbook entry in use and the profile ring full: the most work the
// check, the unpacking, the dive list and the file bytes can be given.
#pragma once

#include <array>
#include <cstdint>

#include "image/image_layout.h"
#include "image/local_date_time.h"

namespace yaro::bench {

// The PC's local time of the transfer; the device clock agrees with it.
inline constexpr LocalDateTime kFullImageTransferTime{2024, 9, 1, 0, 18, 0, 0, 0};

// 37 dives four hours apart, newest first as the device keeps them, each with a profile; the
// profiles fill all 1536 bytes of the ring, written from the middle and wrapped round.
std::array<std::uint8_t, kImageSize> BuildFullImage();

}  // namespace yaro::bench
