/*
 * Puts a dive into words for the profile window, as a caption and as a longer description. Both
 * take date and time from the dive list's own functions, so the texts agree with the list line.
 * The description adds depth and dive time from the dive, and the deepest moment from the points.
 */
#include "divelist/profile_caption.h"

#include <algorithm>

#include "divelist/dive_list.h"

namespace yaro {

CoreText ProfileCaptionText(const Dive& dive) {
  return CoreText(MarkedText("yaro::CoreTexts", "Profil – Tauchgang %1, %2 %3"),
                  {std::to_string(dive.number), DiveDateText(dive), DiveTimeText(dive)});
}

std::string ProfileCaption(const Dive& dive) {
  return GermanText(ProfileCaptionText(dive));
}

namespace {

std::string TwoDigits(int value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

// "21,20": metres with two decimals, as the list shows the depth.
std::string MetresText(int centimetres, const std::string& decimalSeparator) {
  // The padding keeps the decimals' place value: 805 cm gives 8 and 05, not 8 and 5.
  return std::to_string(centimetres / 100) + decimalSeparator + TwoDigits(centimetres % 100);
}

// "12:20": minutes and seconds.
std::string MinutesText(std::int32_t seconds) {
  // Minutes are not carried into hours: 3700 seconds give "61:40".
  return std::to_string(seconds / 60) + ":" + TwoDigits(static_cast<int>(seconds % 60));
}

}  // namespace

CoreText ProfileDescriptionText(const Dive& dive, const std::vector<ProfilePoint>& points,
                                const std::string& decimalSeparator) {
  const CoreText name(MarkedText("yaro::CoreTexts", "Tauchgang %1, %2 %3"),
                      {std::to_string(dive.number), DiveDateText(dive), DiveTimeText(dive)});
  const std::string depth = MetresText(dive.depthCentimetres, decimalSeparator);
  const std::string time = std::to_string(dive.diveTimeMinutes);
  // Without points the search below would return the end iterator, which must not be dereferenced.
  if (points.empty()) {
    return CoreText(MarkedText("yaro::CoreTexts",
                               "%1: größte Tiefe %2 m, Tauchzeit %3 min, keine Profilpunkte."),
                    {name, depth, time});
  }
  // Among equal depths the first wins: steps 5, 9, 9 pick the second point.
  const auto deepest = std::max_element(
      points.begin(), points.end(),
      [](const ProfilePoint& a, const ProfilePoint& b) { return a.depthSteps < b.depthSteps; });
  return CoreText(
      MarkedText("yaro::CoreTexts",
                 "%1: größte Tiefe %2 m, Tauchzeit %3 min, %4 "
                 "Profilpunkte, am tiefsten nach %5 min."),
      {name, depth, time, std::to_string(points.size()), MinutesText(deepest->seconds)});
}

}  // namespace yaro
