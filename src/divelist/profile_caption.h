// What the profile window says about the line it follows.
#pragma once

#include <string>

#include "decoding/dive.h"
#include "image/core_text.h"

namespace yaro {

// The window's caption with nothing to show.
inline constexpr const char* kProfileCaption = "Profil";
inline constexpr const char* kNoProfileText = "Für diesen Tauchgang ist kein Profil gespeichert.";
inline constexpr const char* kNoDiveText = "Kein Tauchgang ausgewählt.";
// The axes' titles of the profile picture, in the window and in PNG and SVG files.
inline constexpr const char* kTimeAxisTitle = "Zeit (min)";
inline constexpr const char* kDepthAxisTitle = "Tiefe (m)";

// "Profil – Tauchgang 8, 01.09.2024 12:20": the dive's number, date and start time as its list
// line shows them.
CoreText ProfileCaptionText(const Dive& dive);

// The same in German.
std::string ProfileCaption(const Dive& dive);

}  // namespace yaro
