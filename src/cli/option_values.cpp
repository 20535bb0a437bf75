/*
 * Turns the texts of single command-line options into checked values. Each parser returns its
 * value or throws a UsageError, which main prints with the usage before it returns 2. The checks
 * look at one text alone; whether a dive or a dump of that number exists is found out later, when
 * the image has been read. The decimal separator goes through a small UTF-8 decoder, because one
 * character may take up to four bytes.
 */
#include "cli/option_values.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

#include "cli/cli_text.h"
#include "cli/options.h"
#include "decoding/date_time_text.h"
#include "texts/printable_text.h"

namespace yaro::cli {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Stricter than std::from_chars, which takes the minus of "-5" and stops at the x of "12x" without
// an error. Empty text is no number either.
bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c)) {
      return false;
    }
  }
  return !text.empty();
}

// What the first byte of a UTF-8 sequence tells: its length, the code point bits it carries, and
// the smallest code point of that length (below it the sequence is an overlong form).
struct SequenceStart {
  std::size_t length;
  char32_t bits;
  char32_t smallest;
};

// No sequence starts with 0x80 to 0xBF, which only continue one, with 0xC0 or 0xC1, which would
// give overlong forms, or with 0xF5 and above, which would pass 0x10FFFF.
std::optional<SequenceStart> StartOf(unsigned char lead) {
  if (lead < 0x80) {
    return SequenceStart{1, lead, 0};
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    return SequenceStart{2, lead & 0x1Fu, 0x80};
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return SequenceStart{3, lead & 0x0Fu, 0x800};
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return SequenceStart{4, lead & 0x07u, 0x10000};
  }
  return std::nullopt;
}

// The code point of a text that is exactly one well-formed UTF-8 sequence.
std::optional<char32_t> SingleCodePoint(const std::string& text) {
  if (text.empty()) {
    return std::nullopt;
  }
  const std::optional<SequenceStart> start = StartOf(static_cast<unsigned char>(text[0]));
  // The exact length refuses a cut sequence as well as a second character, and keeps the loop
  // below inside the text.
  if (!start || text.size() != start->length) {
    return std::nullopt;
  }
  char32_t code = start->bits;
  for (std::size_t i = 1; i < start->length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) {
      return std::nullopt;
    }
    // Each following byte adds six bits. For the bytes D9 AB the start gives 0x19, and 0x19 << 6 |
    // 0x2B is 0x66B, the Arabic decimal separator.
    code = (code << 6) | (next & 0x3Fu);
  }
  // The first byte does not rule these out: E0 80 80 gives 0, below 0x800, ED A0 80 the surrogate
  // 0xD800, and F4 90 80 80 gives 0x110000.
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (code < start->smallest || surrogate || code > 0x10FFFF) {
    return std::nullopt;
  }
  return code;
}

// U+2028 and U+2029 lie outside the control ranges but separate lines and paragraphs.
bool IsControlOrLineBreak(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

// The characters an XML document may hold: the SVG picture carries the separator in its text.
bool IsXmlCharacter(char32_t code) {
  return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

}  // namespace

LocalDateTime ParseTransferTime(const std::string& text) {
  if (!HasDateTimeShape(text, ' ')) {
    throw UsageError(
        Filled(Tr("yaro::cli", "--transfer-time erwartet \"JJJJ-MM-TT HH:MM:SS\", nicht \"%1\""),
               PrintableText(text)));
  }
  // The shape is right by now, so this failure gets a message of its own about the time itself.
  const std::optional<LocalDateTime> time = DateTimeOfText(text, ' ');
  if (!time) {
    throw UsageError(
        Filled(Tr("yaro::cli", "--transfer-time \"%1\" ist kein gültiger Zeitpunkt"), text));
  }
  return *time;
}

// With AllDigits tested first, from_chars can fail only on a number too large for an int, which is
// refused and not wrapped. 0 passes here.
int ParseDiveNumber(const std::string& text, const std::string& option) {
  int value = 0;
  const char* end = text.data() + text.size();
  if (!AllDigits(text) || std::from_chars(text.data(), end, value).ec != std::errc()) {
    throw UsageError(Filled(Tr("yaro::cli", "%1 erwartet eine Tauchgangsnummer, nicht \"%2\""),
                            option, PrintableText(text)));
  }
  return value;
}

// Unlike a dive number, 0 is refused, as ChosenDump subtracts 1 to get its index.
int ParseDumpIndex(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  if (!AllDigits(text) || std::from_chars(text.data(), end, value).ec != std::errc() || value < 1) {
    throw UsageError(
        Filled(Tr("yaro::cli",
                  "--dump-index erwartet die Nummer eines Speicherabbilds (1, 2, …), nicht \"%1\""),
               PrintableText(text)));
  }
  return value;
}

// Small letters are refused, not converted: 03472A passes, 03472a does not.
std::string ParseSerialNumberName(const std::string& text) {
  // Decimal digits on the devices; the archive names other bytes with the letters A to F.
  const bool shaped = text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) {
                        return IsDigit(c) || (c >= 'A' && c <= 'F');
                      });
  if (!shaped) {
    throw UsageError(
        Filled(Tr("yaro::cli",
                  "--device erwartet die sechsstellige Seriennummer, z. B. 034721, nicht \"%1\""),
               PrintableText(text)));
  }
  return text;
}

// Returns the text and not the code point, since the separator is used as UTF-8. A digit would
// merge with the number: with 7 as separator, 12.5 would read 1275. Tab and line feed are XML
// characters, so the control test has to refuse them; the XML test then still keeps out U+FFFE and
// U+FFFF.
std::string ParseDecimalSeparator(const std::string& text) {
  const std::optional<char32_t> code = SingleCodePoint(text);
  if (!code || IsControlOrLineBreak(*code) || !IsXmlCharacter(*code) ||
      (*code >= U'0' && *code <= U'9')) {
    throw UsageError(
        Tr("yaro::cli",
           "--decimal-separator erwartet genau ein Zeichen, keine Ziffer, keinen Zeilenumbruch und "
           "kein Steuerzeichen"));
  }
  return text;
}

}  // namespace yaro::cli
