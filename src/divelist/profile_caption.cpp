#include "divelist/profile_caption.h"

#include "divelist/dive_list.h"

namespace yaro {

std::string ProfileCaption(const Dive& dive) {
  return std::string(kProfileCaption) + " – Tauchgang " + std::to_string(dive.number) + ", " +
         DiveDateText(dive) + " " + DiveTimeText(dive);
}

}  // namespace yaro
