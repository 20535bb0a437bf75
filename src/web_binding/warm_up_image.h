// An image of the binding's own making with a few dives, for the page to run once through the
// way from the line to the list before the diver's first transfer, so that the browser has
// compiled that code when the list is waited for.
#pragma once

#include "image/memory_image.h"

namespace yaro {

inline constexpr int kWarmUpDives = 3;

// Passes the image check; kWarmUpDives dives, no profiles.
MemoryImage WarmUpImage();

}  // namespace yaro
