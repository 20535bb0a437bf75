// The dive date arithmetic in 80-bit extended precision, done in integers so that every platform
// gives the same results whatever its own long double is.
#pragma once

#include <cstdint>

namespace yaro {

// A real number (-1)^negative * significand * 2^exponent with a 64-bit significand whose top bit
// is set, or zero (significand 0, exponent 0, never negative). The exponent is not limited: the
// values of the dive date arithmetic stay far from any format's range limits.
class ExtendedReal {
 public:
  constexpr ExtendedReal() = default;

  // Exact: any significand and exponent are normalised without losing a bit.
  static constexpr ExtendedReal FromParts(bool negative, std::uint64_t significand, int exponent) {
    if (significand == 0) {
      return ExtendedReal();
    }
    while ((significand >> 63) == 0) {
      significand <<= 1;
      --exponent;
    }
    ExtendedReal value;
    value.negative_ = negative;
    value.significand_ = significand;
    value.exponent_ = exponent;
    return value;
  }

  // Exact for every 64-bit integer.
  static constexpr ExtendedReal FromInteger(std::int64_t value) {
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                             : static_cast<std::uint64_t>(value);
    return FromParts(negative, magnitude, 0);
  }

  constexpr bool negative() const { return negative_; }
  constexpr std::uint64_t significand() const { return significand_; }
  constexpr int exponent() const { return exponent_; }
  constexpr bool IsZero() const { return significand_ == 0; }

  friend constexpr bool operator==(const ExtendedReal&, const ExtendedReal&) = default;

 private:
  bool negative_ = false;
  std::uint64_t significand_ = 0;
  int exponent_ = 0;
};

// Both round the exact result to 64 bits, to nearest with ties to even.
ExtendedReal operator*(const ExtendedReal& a, const ExtendedReal& b);
ExtendedReal operator-(const ExtendedReal& a, const ExtendedReal& b);

// The value stored as an IEEE double: 53 significand bits, to nearest with ties to even.
ExtendedReal RoundToDouble(const ExtendedReal& value);

// The value stored as a six-byte real: the top 40 significand bits, plus one when the first
// dropped bit is 1. Magnitudes below 2^-128 become zero, as the format's exponent byte demands.
ExtendedReal RoundToSixByteReal(const ExtendedReal& value);

// Rounds toward zero; throws DecodingError when the result is outside the 32-bit signed range.
std::int32_t TruncateToInt32(const ExtendedReal& value);

// The 64-bit-significand value nearest to 1/divisor (divisor > 0), by binary long division.
constexpr ExtendedReal NearestReciprocal(std::uint32_t divisor) {
  // Bring the remainder just above the divisor so that the first quotient bit is 1.
  std::uint64_t remainder = 1;
  int exponent = 0;
  while (remainder < divisor) {
    remainder <<= 1;
    --exponent;
  }
  std::uint64_t quotient = 0;
  for (int bit = 0; bit < 64; ++bit) {
    quotient <<= 1;
    if (remainder >= divisor) {
      quotient |= 1;
      remainder -= divisor;
    }
    remainder <<= 1;
  }
  // The remainder now stands for the first dropped bit and everything below it. A 32-bit divisor
  // leaves the quotient far from all ones, so rounding up never carries out of it.
  if (remainder > divisor || (remainder == divisor && (quotient & 1) == 1)) {
    ++quotient;
  }
  return ExtendedReal::FromParts(false, quotient, exponent - 63);
}

inline constexpr std::uint32_t kTicksPerDay = 172800;
inline constexpr std::uint32_t kTicksPerYear = 63072000;  // 365 days

inline constexpr ExtendedReal Kday = NearestReciprocal(kTicksPerDay);
inline constexpr ExtendedReal Kyear = NearestReciprocal(kTicksPerYear);

}  // namespace yaro
