// The sample memory image: an Aladin Air X Nitrox after a week-end trip of eight dives, as it
// is stored after reception.
#pragma once

#include <array>
#include <cstdint>

#include "image/image_layout.h"
#include "image/local_date_time.h"

namespace yaro::sample {

// The PC's local time of the transfer that the sample's clock was read against; with it the dive
// list shows the trip's planned start times.
inline constexpr LocalDateTime kTransferTime{2024, 9, 1, 2, 19, 30, 0, 0};

std::array<std::uint8_t, kImageSize> BuildSampleImage();

}  // namespace yaro::sample
