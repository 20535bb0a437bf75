#include "texts/printable_text.h"

#include <cstddef>

namespace yaro {

namespace {

// The length of the well-formed UTF-8 sequence at the start of text and its code point; a length
// of 0 when there is none (a stray continuation byte, an overlong form, a surrogate, a sequence
// cut short or past U+10FFFF).
struct Sequence {
  std::size_t length = 0;
  char32_t code = 0;
};

Sequence SequenceAt(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    return {1, lead};
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
    smallest = 0x10000;
  } else {
    return {};
  }
  if (text.size() < length) {
    return {};
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) {
      return {};
    }
    code = (code << 6) | (next & 0x3Fu);
  }
  if (code < smallest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
    return {};
  }
  return {length, code};
}

bool IsControl(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

void AppendEscaped(std::string& printable, std::string_view bytes) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    printable += "\\x";
    printable += kDigits[byte >> 4];
    printable += kDigits[byte & 0x0F];
  }
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string printable;
  printable.reserve(text.size());
  while (!text.empty()) {
    const Sequence sequence = SequenceAt(text);
    if (sequence.length == 0) {
      AppendEscaped(printable, text.substr(0, 1));
      text.remove_prefix(1);
      continue;
    }
    const std::string_view bytes = text.substr(0, sequence.length);
    if (IsControl(sequence.code)) {
      AppendEscaped(printable, bytes);
    } else {
      printable += bytes;
    }
    text.remove_prefix(sequence.length);
  }
  return printable;
}

}  // namespace yaro
