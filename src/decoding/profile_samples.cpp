/*
 * Turns stored profile bytes into timed depth points, and a point's depth into metres or exact
 * decimal text. Samples are read group by group until the bytes run out. The points keep whole
 * depth steps, which are scaled only on conversion to metres.
 */
#include "decoding/profile_samples.h"

#include <cstddef>

#include "image/logbook_entry.h"

namespace yaro {

namespace {

// The bytes hold a header, then groups of three two-byte depth samples and one further byte.
constexpr auto kFirstSampleByte = static_cast<std::size_t>(profile::kFirstSample);
constexpr auto kSamplesPerGroup = static_cast<std::size_t>(profile::kSamplesPerGroup);
constexpr auto kBytesPerSample = static_cast<std::size_t>(profile::kSampleSize);
constexpr auto kBytesPerGroup = static_cast<std::size_t>(profile::kGroupSize);

}  // namespace

std::vector<ProfilePoint> ProfilePoints(std::span<const std::uint8_t> profileBytes) {
  if (profileBytes.size() < kFirstSampleByte + kBytesPerSample) {
    return {};
  }
  std::vector<ProfilePoint> points{ProfilePoint{}};
  std::int32_t k = 0;
  for (std::size_t group = kFirstSampleByte; group < profileBytes.size(); group += kBytesPerGroup) {
    for (std::size_t n = 0; n < kSamplesPerGroup; ++n) {
      const std::size_t first = group + n * kBytesPerSample;
      // Drops a sample cut short: of 31 bytes, samples start at 22, 24, 26 and 29, and the next
      // would start past the end.
      if (first + 1 >= profileBytes.size()) {
        return points;
      }
      // Runs on across groups, so the further byte takes up no time.
      ++k;
      points.push_back(
          {k * kSecondsPerSample, DepthSteps(profileBytes[first], profileBytes[first + 1])});
    }
  }
  return points;
}

double DepthMetres(const ProfilePoint& point) {
  return point.depthSteps * kMetresPerDepthStep;
}

std::string DepthMetresText(const ProfilePoint& point) {
  // A step is 0.15625 m: five decimals in hundred-thousandths are always exact.
  const std::int64_t hundredThousandths = std::int64_t{point.depthSteps} * 15625;
  std::string text = std::to_string(hundredThousandths / 100000);
  std::int64_t fraction = hundredThousandths % 100000;
  if (fraction == 0) {
    return text;
  }
  std::string digits = std::to_string(fraction);
  // Puts back zeros the number lost: 13 steps are 203125, whose fraction 3125 becomes 03125,
  // giving "2.03125".
  digits.insert(0, 5 - digits.size(), '0');
  // Ends before the string is empty, as the fraction is not zero here.
  while (digits.back() == '0') {
    digits.pop_back();
  }
  return text + "." + digits;
}

}  // namespace yaro
