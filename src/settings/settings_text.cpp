/*
 * Turns the three stored settings into the text of the settings file and back. Reading works on
 * one string_view that shrinks from the front: each ReadLine call takes a path off it, and
 * ReadPortNumber gets what is left, so the order of the calls is the file's layout. ReadPortNumber
 * cuts out one token and ConvertNumber turns it into 32 bits or throws.
 */
#include "settings/settings_text.h"

#include <limits>

#include "texts/errors.h"

namespace yaro {

namespace {

constexpr std::size_t kMaxNumberLength = 32;

bool IsBlankOrControl(char c) {
  // The cast keeps bytes above 127, such as those of an umlaut, from counting as negative where
  // char is signed.
  return static_cast<unsigned char>(c) <= ' ';
}

// The line at the front of text, without its line end; text moves past the line end.
std::string ReadLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  // Without the npos case, end + 1 would wrap to 0 and the last line would be read again.
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (end != std::string_view::npos && line.ends_with('\r')) {
    line.remove_suffix(1);
  }
  return std::string(line);
}

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (base == 16 && c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (base == 16 && c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  return value;
}

[[noreturn]] void ThrowInvalid(std::string_view token) {
  throw InvalidNumberError(
      CoreText(MarkedText("yaro::CoreTexts", "Ungültige Portnummer in %1: \"%2\""),
               {std::string(kSettingsFileName), std::string(token)}));
}

std::int32_t ConvertNumber(std::string_view token) {
  std::string_view rest = token;
  const bool negative = rest.starts_with('-');
  if (negative || rest.starts_with('+')) {
    rest.remove_prefix(1);
  }
  const int base = rest.starts_with('$') ? 16 : 10;
  if (base == 16) {
    rest.remove_prefix(1);
  }
  if (rest.empty()) {
    ThrowInvalid(token);
  }
  // Decimal numbers stop at the signed range; hexadecimal ones may use all 32 bits.
  const std::int64_t limit = base == 16 ? std::numeric_limits<std::uint32_t>::max()
                             : negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                        : std::numeric_limits<std::int32_t>::max();
  std::int64_t magnitude = 0;
  for (char c : rest) {
    const int digit = DigitValue(c, base);
    if (digit < 0) {
      ThrowInvalid(token);
    }
    // The limit is checked after each digit, so magnitude is at most 4294967295 here and the
    // 64-bit product cannot overflow.
    magnitude = magnitude * base + digit;
    if (magnitude > limit) {
      ThrowInvalid(token);
    }
  }
  // Hexadecimal values keep their bit pattern: "$FFFFFFFF" becomes -1, while "-2147483648" passes
  // through 0x80000000 to the lowest int32.
  const auto bits = static_cast<std::uint32_t>(negative ? -magnitude : magnitude);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

std::string SettingsText(const Settings& settings) {
  return settings.logFilePath + "\r\n" + settings.logbookProgramPath + "\r\n" +
         std::to_string(settings.comPortNumber) + "\r\n";
}

void ReadSettingsText(Settings& settings, std::string_view text) {
  settings.logFilePath = ReadLine(text);
  settings.logbookProgramPath = ReadLine(text);
  settings.comPortNumber = ReadPortNumber(text);
}

std::int32_t ReadPortNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsBlankOrControl(text[start])) {
    ++start;
  }
  if (start == text.size()) {
    return 0;
  }
  std::size_t end = start;
  // Whatever follows the token is ignored: "3 x" gives 3.
  while (end < text.size() && end - start < kMaxNumberLength && !IsBlankOrControl(text[end])) {
    ++end;
  }
  return ConvertNumber(text.substr(start, end - start));
}

}  // namespace yaro
