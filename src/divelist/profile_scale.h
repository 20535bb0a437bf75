// The axes of a profile picture: where they end, where the grid lines go, the deepest point.
#pragma once

#include <cstdint>
#include <vector>

#include "decoding/profile_samples.h"

namespace yaro {

struct ProfileScale {
  std::int32_t timeMinutes = 0;  // the time axis ends here, on a grid line
  std::int32_t timeStepMinutes = 0;
  std::int32_t depthMetres = 0;  // the depth axis ends here, on a grid line
  std::int32_t depthStepMetres = 0;
  ProfilePoint deepest;  // the first point at the greatest depth
};

// Steps of 1, 2, 5, 10, 15, 20, 30 or 60 minutes and 1, 2, 5, 10 or 20 metres, the smallest that
// give at most eight grid lines (the largest step beyond that); an empty profile gets one step.
// The depth axis reaches the dive's maximum depth as the list gives it as well, which can lie below
// the deepest stored point: the computer measures more often than it stores.
ProfileScale ScaleFor(const std::vector<ProfilePoint>& points, int maximumDepthCentimetres);

}  // namespace yaro
