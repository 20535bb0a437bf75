// A text the diver is shown, as the core gives it: a German template with %1 to %9 for its
// arguments. The template is the text's identity, by which a shell translates it (Qt keys its
// translations by the source text); an argument is a value shown as it is (a path, a number),
// its control characters and stray bytes as \xHH (PrintableText), or a text of its own that is
// translated too (a system reason, a cause).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace yaro {

// The translation context of every core text.
inline constexpr std::string_view kCoreTextContext = "yaro::CoreTexts";

// A template as lupdate finds it: scripts/translations has lupdate read MarkedText(…) as
// QT_TRANSLATE_NOOP, and a text takes no other template, so one without its mark does not build.
class MarkedText {
 public:
  consteval MarkedText(const char* context, const char* german) : german_(german) {
    if (std::string_view(context) != kCoreTextContext) {
      throw "a core text is marked in another context than yaro::CoreTexts";
    }
  }

  constexpr const char* German() const { return german_; }

 private:
  const char* german_;
};

class CoreText {
 public:
  // A value, shown as it is in every language; empty without one.
  CoreText() = default;
  CoreText(std::string value);  // NOLINT(google-explicit-constructor): a path goes in as it is
  CoreText(MarkedText german, std::vector<CoreText> arguments);
  explicit CoreText(MarkedText german) : CoreText(german, {}) {}

  // The German template; none for a value.
  const char* Template() const { return template_; }
  const std::string& Value() const { return value_; }
  const std::vector<CoreText>& Arguments() const { return arguments_; }

  friend bool operator==(const CoreText& a, const CoreText& b);

 private:
  const char* template_ = nullptr;
  std::string value_;
  std::vector<CoreText> arguments_;
};

// The template with %1 to %9 replaced by the arguments, in one pass, so that an argument with a
// percent sign in it stays as it is; a % before anything else stays too.
std::string FilledIn(std::string_view templateText, const std::vector<std::string>& arguments);

// The text in German, its arguments filled in, each value as PrintableText gives it.
std::string GermanText(const CoreText& text);

}  // namespace yaro
