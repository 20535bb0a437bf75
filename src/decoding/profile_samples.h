// The depth profile of a dive from its stored profile bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace yaro {

// One point of a profile: seconds from the start of the dive and the depth in steps of
// kMetresPerDepthStep.
struct ProfilePoint {
  std::int32_t seconds = 0;
  std::int32_t depthSteps = 0;

  friend bool operator==(const ProfilePoint&, const ProfilePoint&) = default;
};

inline constexpr double kMetresPerDepthStep = 0.15625;  // 5/32 m, exact in binary
inline constexpr std::int32_t kSecondsPerSample = 20;

// The points of a profile given as its bytes without the leading marker: the start at (0 s, 0 m),
// then one point per sample, sample k at 20 k seconds. None when the bytes hold no sample (fewer
// than the 24 the first needs): the start alone would claim a dive of no time at the surface. A
// merged profile reads the same way; its zero groups are the time at the surface between the two
// dives.
std::vector<ProfilePoint> ProfilePoints(std::span<const std::uint8_t> profileBytes);

double DepthMetres(const ProfilePoint& point);

// The depth in metres with a point and without trailing zeros: "0", "3.125", "18.4375".
std::string DepthMetresText(const ProfilePoint& point);

}  // namespace yaro
