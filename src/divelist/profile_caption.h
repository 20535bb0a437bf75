// What the profile window says about the line it follows.
#pragma once

#include <string>
#include <vector>

#include "decoding/dive.h"
#include "decoding/profile_samples.h"
#include "texts/core_text.h"

namespace yaro {

// The window's caption with nothing to show.
inline constexpr MarkedText kProfileCaption = MarkedText("yaro::CoreTexts", "Profil");
inline constexpr MarkedText kNoProfileText =
    MarkedText("yaro::CoreTexts", "Für diesen Tauchgang ist kein Profil gespeichert.");
// A profile stored, but too short for a single sample.
inline constexpr MarkedText kNoSamplesText =
    MarkedText("yaro::CoreTexts", "Der Tauchgang hat keine Profilpunkte.");
inline constexpr MarkedText kNoDiveText =
    MarkedText("yaro::CoreTexts", "Kein Tauchgang ausgewählt.");
// The axes' titles of the profile picture, in the window and in PNG and SVG files.
inline constexpr MarkedText kTimeAxisTitle = MarkedText("yaro::CoreTexts", "Zeit (min)");
inline constexpr MarkedText kDepthAxisTitle = MarkedText("yaro::CoreTexts", "Tiefe (m)");

// "Profil – Tauchgang 8, 01.09.2024 12:20": the dive's number, date and start time as its list
// line shows them.
CoreText ProfileCaptionText(const Dive& dive);

// The same in German.
std::string ProfileCaption(const Dive& dive);

// The profile in words, for a screen reader, which cannot read the curve: "Tauchgang 8,
// 01.09.2024 12:20: größte Tiefe 21,20 m, Tauchzeit 47 min, 142 Profilpunkte, am tiefsten nach
// 12:20 min." The maximum depth and the dive time are the list's; the deepest point is the first
// of the deepest stored points, its time in minutes and seconds from the dive's start.
CoreText ProfileDescriptionText(const Dive& dive, const std::vector<ProfilePoint>& points,
                                const std::string& decimalSeparator);

}  // namespace yaro
