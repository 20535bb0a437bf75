#include "decoding/extended_real.h"

#include <bit>
#include <utility>

#include "decoding/decoding_error.h"

namespace yaro {

namespace {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// An unsigned 128-bit integer in two halves.
struct Wide {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

// The full product from 32-bit halves, so that no compiler extension is needed.
Wide MultiplyWide(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t mask = 0xFFFFFFFF;
  const std::uint64_t lowLow = (a & mask) * (b & mask);
  const std::uint64_t lowHigh = (a & mask) * (b >> 32);
  const std::uint64_t highLow = (a >> 32) * (b & mask);
  const std::uint64_t highHigh = (a >> 32) * (b >> 32);
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & mask) + (highLow & mask);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & mask)};
}

Wide SubtractWide(Wide a, Wide b) {
  const std::uint64_t borrow = a.low < b.low ? 1 : 0;
  return {a.high - b.high - borrow, a.low - b.low};
}

// Shifts a nonzero value left until its top bit is set; returns the shift.
int Normalise(Wide& wide) {
  const int shift = wide.high != 0 ? std::countl_zero(wide.high) : 64 + std::countl_zero(wide.low);
  if (shift >= 64) {
    wide = {wide.low << (shift - 64), 0};
  } else if (shift > 0) {
    wide = {(wide.high << shift) | (wide.low >> (64 - shift)), wide.low << shift};
  }
  return shift;
}

// significand * 2^64 shifted right by distance; lost tells whether nonzero bits fell off.
Wide AlignRight(std::uint64_t significand, int distance, bool& lost) {
  lost = false;
  if (distance == 0) {
    return {significand, 0};
  }
  if (distance < 64) {
    return {significand >> distance, significand << (64 - distance)};
  }
  if (distance == 64) {
    return {0, significand};
  }
  if (distance < 128) {
    lost = (significand << (128 - distance)) != 0;
    return {0, significand >> (distance - 64)};
  }
  lost = true;
  return {0, 0};
}

// Rounds (wide + f) * 2^exponent to 64 bits, to nearest with ties to even. wide.high has its top
// bit set; f is a fraction below the last bit of wide, nonzero exactly when lost is set.
ExtendedReal RoundWide(bool negative, Wide wide, bool lost, int exponent) {
  const bool firstDropped = (wide.low & kTopBit) != 0;
  const bool restDropped = (wide.low & (kTopBit - 1)) != 0 || lost;
  std::uint64_t kept = wide.high;
  int keptExponent = exponent + 64;
  if (firstDropped && (restDropped || (kept & 1) != 0) && ++kept == 0) {
    kept = kTopBit;
    ++keptExponent;
  }
  return ExtendedReal::FromParts(negative, kept, keptExponent);
}

bool MagnitudeBelow(const ExtendedReal& a, const ExtendedReal& b) {
  if (a.exponent() != b.exponent()) {
    return a.exponent() < b.exponent();
  }
  return a.significand() < b.significand();
}

ExtendedReal Negated(const ExtendedReal& value) {
  return ExtendedReal::FromParts(!value.negative(), value.significand(), value.exponent());
}

ExtendedReal Sum(ExtendedReal a, ExtendedReal b) {
  if (b.IsZero()) {
    return a;
  }
  if (a.IsZero()) {
    return b;
  }
  if (MagnitudeBelow(a, b)) {
    std::swap(a, b);
  }
  // a fills the upper half of 128 bits, b is shifted under it; far more guard bits than needed,
  // with the bits shifted out of b kept as a sticky flag.
  bool lost = false;
  const Wide aligned = AlignRight(b.significand(), a.exponent() - b.exponent(), lost);
  int exponent = a.exponent() - 64;
  Wide result;
  if (a.negative() == b.negative()) {
    result = {a.significand() + aligned.high, aligned.low};
    if (result.high < a.significand()) {  // carry out of the top: one bit to the right
      lost = lost || (result.low & 1) != 0;
      result = {kTopBit | (result.high >> 1), (result.high << 63) | (result.low >> 1)};
      ++exponent;
    }
  } else {
    result = SubtractWide({a.significand(), 0}, aligned);
    if (lost) {
      // The fraction that fell off b borrows one unit, and a fraction remains below it.
      result = SubtractWide(result, {0, 1});
    }
    if (result.high == 0 && result.low == 0) {
      return ExtendedReal();
    }
    exponent -= Normalise(result);
  }
  return RoundWide(a.negative(), result, lost, exponent);
}

}  // namespace

ExtendedReal operator*(const ExtendedReal& a, const ExtendedReal& b) {
  if (a.IsZero() || b.IsZero()) {
    return ExtendedReal();
  }
  Wide product = MultiplyWide(a.significand(), b.significand());
  const int exponent = a.exponent() + b.exponent() - Normalise(product);
  return RoundWide(a.negative() != b.negative(), product, false, exponent);
}

ExtendedReal operator-(const ExtendedReal& a, const ExtendedReal& b) {
  return b.IsZero() ? a : Sum(a, Negated(b));
}

ExtendedReal RoundToDouble(const ExtendedReal& value) {
  constexpr int kDropped = 64 - 53;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDropped - 1);
  std::uint64_t kept = value.significand() >> kDropped;
  const std::uint64_t dropped = value.significand() & ((kHalf << 1) - 1);
  if (dropped > kHalf || (dropped == kHalf && (kept & 1) != 0)) {
    ++kept;  // a carry to 2^53 is normalised below, raising the exponent
  }
  return ExtendedReal::FromParts(value.negative(), kept, value.exponent() + kDropped);
}

ExtendedReal RoundToSixByteReal(const ExtendedReal& value) {
  constexpr int kDropped = 64 - 40;
  std::uint64_t kept = value.significand() >> kDropped;
  if (((value.significand() >> (kDropped - 1)) & 1) != 0) {
    ++kept;  // a carry to 2^40 is normalised below, raising the exponent
  }
  const ExtendedReal stored =
      ExtendedReal::FromParts(value.negative(), kept, value.exponent() + kDropped);
  constexpr int kSmallestExponent = -128 - 63;  // the magnitude is at least 2^(exponent + 63)
  return stored.exponent() < kSmallestExponent ? ExtendedReal() : stored;
}

std::int32_t TruncateToInt32(const ExtendedReal& value) {
  if (value.IsZero()) {
    return 0;
  }
  const std::uint64_t limit = (std::uint64_t{1} << 31) - (value.negative() ? 0 : 1);
  const int shift = -value.exponent();  // the magnitude is at least 2^63 when shift <= 0
  const std::uint64_t magnitude =
      shift <= 0 ? limit + 1 : (shift >= 64 ? 0 : value.significand() >> shift);
  if (magnitude > limit) {
    throw DecodingError(CoreText(
        MarkedText("yaro::CoreTexts",
                   "Ergebnis einer Rechnung liegt außerhalb des Bereichs einer 32-Bit-Zahl")));
  }
  const std::int64_t truncated = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(value.negative() ? -truncated : truncated);
}

}  // namespace yaro
