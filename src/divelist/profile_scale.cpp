/*
 * Works out where a profile's two axes end and how far apart their grid lines lie. The points give
 * the two extents, each extent picks a step from a fixed table, and rounding up to whole steps
 * puts the axis end on a grid line.
 */
#include "divelist/profile_scale.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace yaro {

namespace {

constexpr int kMostGridLines = 8;
constexpr std::array<std::int32_t, 8> kMinuteSteps = {1, 2, 5, 10, 15, 20, 30, 60};
constexpr std::array<std::int32_t, 5> kMetreSteps = {1, 2, 5, 10, 20};

template <std::size_t N>
std::int32_t StepFor(double extent, const std::array<std::int32_t, N>& steps) {
  for (std::int32_t step : steps) {
    // At 45 minutes, 5 * 8 = 40 falls short and 10 * 8 = 80 fits, so the step is 10 and the axis
    // ends at 50.
    if (extent <= step * kMostGridLines) {
      return step;
    }
  }
  return steps.back();
}

// The extent rounded up to whole steps, at least one step.
std::int32_t AxisEnd(double extent, std::int32_t step) {
  const auto steps = static_cast<std::int32_t>(std::ceil(extent / step));
  return std::max(steps, 1) * step;
}

}  // namespace

ProfileScale ScaleFor(const std::vector<ProfilePoint>& points, int maximumDepthCentimetres) {
  ProfileScale scale;
  std::int32_t lastSeconds = 0;
  for (const ProfilePoint& point : points) {
    lastSeconds = std::max(lastSeconds, point.seconds);
    // Strictly greater, so the first of several equally deep points stays.
    if (point.depthSteps > scale.deepest.depthSteps) {
      scale.deepest = point;
    }
  }
  const double minutes = lastSeconds / 60.0;
  const double metres = std::max(DepthMetres(scale.deepest), maximumDepthCentimetres / 100.0);
  scale.timeStepMinutes = StepFor(minutes, kMinuteSteps);
  scale.timeMinutes = AxisEnd(minutes, scale.timeStepMinutes);
  scale.depthStepMetres = StepFor(metres, kMetreSteps);
  scale.depthMetres = AxisEnd(metres, scale.depthStepMetres);
  return scale;
}

}  // namespace yaro
