/*
 * Builds a profile's caption from the dive's number, date and start time, formatted by the dive
 * list's own functions so both agree.
 */
#include "divelist/profile_caption.h"

#include "divelist/dive_list.h"

namespace yaro {

CoreText ProfileCaptionText(const Dive& dive) {
  return CoreText(MarkedText("yaro::CoreTexts", "Profil – Tauchgang %1, %2 %3"),
                  {std::to_string(dive.number), DiveDateText(dive), DiveTimeText(dive)});
}

std::string ProfileCaption(const Dive& dive) {
  return GermanText(ProfileCaptionText(dive));
}

}  // namespace yaro
