/*
 * Derives a dive's identity from an image and converts it to text and back. The reader is strict:
 * it takes just the spelling the writer produces, so that equal identities have equal texts.
 * Serial number and stamp are parsed apart, and a failure in either gives no identity.
 */
#include "archive/dive_identity.h"

#include <charconv>
#include <cstdio>

#include "decoding/serial_number.h"

namespace yaro {

namespace {

// Two hexadecimal digits for each of the three bytes.
constexpr std::size_t kSerialDigits = 6;

// Lower case is refused, since SerialNumberName writes upper case.
std::optional<std::uint8_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return static_cast<std::uint8_t>(c - '0');
  }
  if (c >= 'A' && c <= 'F') {
    return static_cast<std::uint8_t>(c - 'A' + 10);
  }
  return std::nullopt;
}

std::optional<std::array<std::uint8_t, 3>> ReadSerialNumberName(std::string_view text) {
  if (text.size() != kSerialDigits) {
    return std::nullopt;
  }
  // "034721" becomes 0x03, 0x47, 0x21: two characters a byte, the high half first.
  std::array<std::uint8_t, 3> number{};
  for (std::size_t i = 0; i < number.size(); ++i) {
    const auto high = HexDigit(text[2 * i]);
    const auto low = HexDigit(text[2 * i + 1]);
    if (!high || !low) {
      return std::nullopt;
    }
    number[i] = static_cast<std::uint8_t>(*high << 4 | *low);
  }
  return number;
}

// Decimal digits only, without a leading zero, within 32 bits.
std::optional<std::uint32_t> ReadStamp(std::string_view text) {
  // A lone "0" passes, "007" does not.
  if (text.empty() || (text.size() > 1 && text.front() == '0')) {
    return std::nullopt;
  }
  std::uint32_t stamp = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, stamp);
  // from_chars stops at the first character that is no digit, so "12x" fails on stop, and
  // 4294967296 fails on error.
  if (error != std::errc{} || stop != end) {
    return std::nullopt;
  }
  return stamp;
}

}  // namespace

DiveIdentity DiveIdentityOf(const MemoryImage& image, const LogbookEntry& entry) {
  std::uint32_t stamp = 0;
  // Most significant byte first: 07 5B CD 15 gives 123456789.
  for (std::size_t i = entry::kStampFirst; i < entry::kStampFirst + 4; ++i) {
    stamp = stamp << 8 | entry[i];
  }
  return {SerialNumber(image), stamp};
}

RememberedMerge MergeToRemember(const MemoryImage& image, const UnpackedLogbook& logbook,
                                int newerDive) {
  // newerDive must be at least 2, as the table's dives are numbered from 1.
  return {DiveIdentityOf(image, logbook.logbookTable[newerDive - 1]),
          DiveIdentityOf(image, logbook.logbookTable[newerDive])};
}

std::string SerialNumberName(const std::array<std::uint8_t, 3>& serialNumber) {
  char text[kSerialDigits + 1];
  std::snprintf(text, sizeof text, "%02X%02X%02X", serialNumber[0], serialNumber[1],
                serialNumber[2]);
  return text;
}

std::string IdentityText(const DiveIdentity& identity) {
  return SerialNumberName(identity.serialNumber) + ":" + std::to_string(identity.startStamp);
}

std::optional<DiveIdentity> ReadIdentityText(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    return std::nullopt;
  }
  const auto serialNumber = ReadSerialNumberName(text.substr(0, colon));
  const auto stamp = ReadStamp(text.substr(colon + 1));
  if (!serialNumber || !stamp) {
    return std::nullopt;
  }
  return DiveIdentity{*serialNumber, *stamp};
}

}  // namespace yaro
