// The base of YARO's errors: each carries a German message that is shown to the user as it is,
// and the text it is made of, by which a shell shows it in the diver's language.
// Each layer keeps its own kinds beside the code that throws them.
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "texts/core_text.h"

namespace yaro {

class YaroError : public std::runtime_error {
 public:
  explicit YaroError(const CoreText& text)
      : std::runtime_error(GermanText(text)), text_(std::make_shared<const CoreText>(text)) {}
  // A message without a template of ours, shown as it is in every language.
  explicit YaroError(const std::string& message) : YaroError(CoreText(message)) {}
  explicit YaroError(const char* message) : YaroError(CoreText(std::string(message))) {}

  const CoreText& Text() const { return *text_; }

 private:
  // Shared, so that copying the error cannot fail.
  std::shared_ptr<const CoreText> text_;
};

// The text of one of our errors; for any other, its message as a value.
inline CoreText TextOf(const std::exception& error) {
  const auto* ours = dynamic_cast<const YaroError*>(&error);
  return ours != nullptr ? ours->Text() : CoreText(error.what());
}

}  // namespace yaro
