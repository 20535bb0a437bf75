// A message ended as a sentence, for the desktop's error box and the command line alike.
#pragma once

#include <string>
#include <string_view>

#include "texts/core_text.h"

namespace yaro {

// The message with a full stop added unless it ends with one of the given marks already. The
// error box adds its full stop to any other ending; the command line also takes the "!" of our
// own messages ("Fehler: Datei existiert!") for an end.
inline std::string Sentence(std::string_view message, std::string_view endMarks = ".") {
  std::string sentence(message);
  if (sentence.empty() || endMarks.find(sentence.back()) == std::string_view::npos) {
    sentence += '.';
  }
  return sentence;
}

// The same for a text, decided by its German ending.
inline CoreText SentenceText(const CoreText& message, std::string_view endMarks = ".") {
  const std::string german = GermanText(message);
  if (!german.empty() && endMarks.find(german.back()) != std::string_view::npos) {
    return message;
  }
  return CoreText(MarkedText("yaro::CoreTexts", "%1."), {message});
}

}  // namespace yaro
