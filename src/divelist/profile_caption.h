// What the profile window says about the line it follows.
#pragma once

#include <string>

#include "decoding/dive.h"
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

}  // namespace yaro
