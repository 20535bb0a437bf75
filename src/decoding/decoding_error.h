// Decoding errors: a value in the image or in a logbook entry that the logbook file cannot hold,
// or an arithmetic result out of range.
#pragma once

#include <string>

#include "texts/errors.h"

namespace yaro {

class DecodingError : public YaroError {
 public:
  using YaroError::YaroError;
};

// How a decoding error names the logbook entry it is about: "Logbuch-Eintrag 3: ".
inline std::string EntryText(int k) {
  return "Logbuch-Eintrag " + std::to_string(k) + ": ";
}

// The error about entry k: its EntryText, then what is wrong with it.
inline DecodingError EntryError(int k, const CoreText& problem) {
  return DecodingError(CoreText(MarkedText("yaro::CoreTexts", "Logbuch-Eintrag %1: %2"),
                                {std::to_string(k), problem}));
}

}  // namespace yaro
