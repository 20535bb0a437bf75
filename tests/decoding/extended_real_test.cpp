/*
 * Checks a software floating-point value, a sign and a 64-bit significand scaled by a power of
 * two, in two ways. Hand-worked tables pin exact results, ties, carries and range limits, and
 * seeded random loops compare the same operations, except the six-byte rounding, with the host's
 * long double. Those loops skip themselves where long double has another precision, so there the
 * tables carry the whole check. Cases are built through Parts and Int, and comparisons are exact,
 * with no tolerance.
 */
#include "decoding/extended_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>

#include "decoding/decoding_error.h"

namespace yaro {
namespace {

// The highest significand bit. A nonzero value is held with this bit set, so Parts(false, 1, 0)
// and Parts(false, kTop, -63) are the same number.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
// The largest significand, 2^64 - 1. One more unit carries out of 64 bits, which makes it the
// operand for the carry cases.
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// Where the host's long double is the 80-bit format, it is the reference for the arithmetic.
constexpr bool kHostHasExtended = std::numeric_limits<long double>::digits == 64;

// The value is significand * 2^exponent with the significand read as an integer, so Parts(false,
// 11, -2) is 2.75. The top bit need not be set; normalisation shifts the significand up and lowers
// the exponent to match.
ExtendedReal Parts(bool negative, std::uint64_t significand, int exponent) {
  return ExtendedReal::FromParts(negative, significand, exponent);
}

ExtendedReal Int(std::int64_t value) {
  return ExtendedReal::FromInteger(value);
}

std::string Show(const ExtendedReal& x) {
  std::ostringstream text;
  // Hex shows a difference of one unit in the last digit. The stream must return to decimal before
  // the exponent, since hex would print a negative int as a large unsigned number.
  text << (x.negative() ? "-" : "+") << "0x" << std::hex << x.significand() << std::dec << "*2^"
       << x.exponent();
  return text.str();
}

long double ToLongDouble(const ExtendedReal& x) {
  // Exact only where long double keeps 64 bits; with fewer, the cast would already round the
  // significand. The tests that depend on this check kHostHasExtended first.
  const long double magnitude = std::ldexp(static_cast<long double>(x.significand()), x.exponent());
  return x.negative() ? -magnitude : magnitude;
}

::testing::AssertionResult SameAsHost(const ExtendedReal& got, long double expected) {
  if (ToLongDouble(got) == expected) {
    return ::testing::AssertionSuccess();
  }
  // Needed only for the message. frexp gives a fraction in [0.5, 1), and scaling it by 2^64
  // restores an integer significand with its top bit set, hence exponent - 64. For 3 the fraction
  // is 0.75 and the exponent 2, shown as 0xc000000000000000*2^-62.
  int exponent = 0;
  const long double fraction = std::frexp(expected, &exponent);
  const auto significand = static_cast<std::uint64_t>(std::ldexp(std::fabs(fraction), 64));
  return ::testing::AssertionFailure() << "got " << Show(got) << ", long double gives "
                                       << Show(Parts(expected < 0, significand, exponent - 64));
}

// Significands of several shapes, so that exact results, ties and carries turn up often.
std::uint64_t RandomSignificand(std::mt19937_64& random) {
  // All four shapes have bit 63 set, so the exponent chosen in RandomReal is not moved by
  // normalisation. Shift counts stop at 63, because shifting a 64-bit value by 64 is undefined.
  switch (random() % 4) {
    case 0:
      return kTop | random();
    case 1:
      return kTop | (random() << (random() % 64));  // low bits clear
    case 2:
      // A shift of 0 gives 2^64 - 1 and a shift of 63 gives kTop alone, so this shape reaches both
      // ends of the range.
      return kAllOnes << (random() % 64);  // a run of ones
    default:
      return kTop | (random() & random() & random());  // few bits set
  }
}

ExtendedReal RandomReal(std::mt19937_64& random, int minExponent, int maxExponent) {
  // Both bounds are included, hence the + 1. minExponent must not exceed maxExponent, or the span
  // would be zero or wrap to a huge number.
  const auto span = static_cast<std::uint64_t>(maxExponent - minExponent + 1);
  const int exponent = minExponent + static_cast<int>(random() % span);
  // Drawn in its own statement because the order in which function arguments are evaluated is
  // unspecified; two draws inside one call could give different sequences on different compilers.
  const std::uint64_t significand = RandomSignificand(random);
  return Parts((random() & 1) != 0, significand, exponent);
}

TEST(ExtendedRealParts, AreNormalisedWithoutLosingBits) {
  const ExtendedReal three = Int(3);
  EXPECT_EQ(three.significand(), 0xC000000000000000);
  EXPECT_EQ(three.exponent(), -62);
  EXPECT_EQ(Int(-3), Parts(true, 3, 0));
  // The magnitude here is 2^63, one more than int64_t can hold, so negating the input as a signed
  // number would overflow.
  EXPECT_EQ(Int(std::numeric_limits<std::int64_t>::min()), Parts(true, kTop, 0));
  EXPECT_EQ(Int(0), ExtendedReal());
  // A zero significand equals the default value whatever sign and exponent come with it, so the
  // tables can write Int(0) for any zero result.
  EXPECT_EQ(Parts(true, 0, 17), ExtendedReal());
}

// The expected quotient is significand * 2^exponent. For 1/3, 2^65 / 3 leaves a remainder of 2, so
// two thirds of a unit are dropped and the last digit goes from A to B. For 1/7, 2^66 / 7 leaves
// 1, so only a seventh is dropped and the significand stays.
struct ReciprocalCase {
  const char* name;
  std::uint32_t divisor;
  std::uint64_t significand;
  int exponent;
};

class NearestReciprocalTest : public ::testing::TestWithParam<ReciprocalCase> {};

TEST_P(NearestReciprocalTest, RoundsTheQuotientToNearest) {
  const ReciprocalCase& c = GetParam();
  EXPECT_EQ(NearestReciprocal(c.divisor), Parts(false, c.significand, c.exponent))
      << Show(NearestReciprocal(c.divisor));
}

// Kday and Kyear are the bit patterns of 1.0L / 172800 and 1.0L / 63072000 in the x87 format.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearestReciprocalTest,
    ::testing::Values(ReciprocalCase{"One", 1, kTop, -63},
                      ReciprocalCase{"PowerOfTwo", 64, kTop, -69},
                      ReciprocalCase{"ThirdRoundsUp", 3, 0xAAAAAAAAAAAAAAAB, -65},
                      ReciprocalCase{"FifthRoundsUp", 5, 0xCCCCCCCCCCCCCCCD, -66},
                      ReciprocalCase{"SeventhRoundsDown", 7, 0x9249249249249249, -66},
                      ReciprocalCase{"TicksPerDay", kTicksPerDay, 0xC22E450672894AB7, -81},
                      ReciprocalCase{"TicksPerYear", kTicksPerYear, 0x883148F5CB1270B8, -89}),
    [](const auto& info) { return info.param.name; });

TEST(NearestReciprocal, MatchesHostDivision) {
  if (!kHostHasExtended) {
    GTEST_SKIP() << "long double is not the 80-bit format here";
  }
  EXPECT_TRUE(SameAsHost(Kday, 1.0L / 172800));
  EXPECT_TRUE(SameAsHost(Kyear, 1.0L / 63072000));
  std::mt19937_64 random(1994);
  for (int i = 0; i < 20000; ++i) {
    // The remainder is at most 2^32 - 2, so the divisor runs from 1 to 2^32 - 1: never zero, and
    // within uint32_t.
    const auto divisor = static_cast<std::uint32_t>(1 + random() % 0xFFFFFFFF);
    // The volatile operand has to be loaded, which keeps the division at run time in the host's
    // own arithmetic.
    const volatile long double one = 1;
    ASSERT_TRUE(SameAsHost(NearestReciprocal(divisor), one / divisor)) << "1/" << divisor;
  }
}

// Shared by the product and difference tables; only the product test also swaps a and b.
struct BinaryCase {
  const char* name;
  ExtendedReal a;
  ExtendedReal b;
  ExtendedReal expected;
};

class ProductTest : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(ProductTest, RoundsToNearestEven) {
  const BinaryCase& c = GetParam();
  EXPECT_EQ(c.a * c.b, c.expected) << Show(c.a * c.b);
  EXPECT_EQ(c.b * c.a, c.expected);
}

// Two normalised significands multiply to 127 or 128 bits, of which 64 are kept. In the two tie
// cases the product lies between 2^64 and 2^65, where neighbouring values are 2 apart, so a
// remainder of 1 is exactly half a unit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProductTest,
    ::testing::Values(
        BinaryCase{"Exact", Int(3), Int(5), Int(15)},
        BinaryCase{"SignsCombine", Int(-3), Int(5), Int(-15)},
        BinaryCase{"NegativeTimesNegative", Int(-3), Int(-5), Int(15)},
        BinaryCase{"ZeroFactor", Int(-3), Int(0), Int(0)},
        BinaryCase{"FractionsExact", Parts(false, 3, -2), Parts(false, 5, -3),
                   Parts(false, 15, -5)},
        // (2^32 + 1)^2 = 2^64 + 2^33 + 1: half an ulp above an even significand
        BinaryCase{"TieStaysEven", Int(0x100000001), Int(0x100000001),
                   Parts(false, 0x8000000100000000, 1)},
        // (2^32 + 1)(2^32 + 3) = 2^64 + 2^34 + 3: half an ulp above an odd significand
        BinaryCase{"TieGoesToEven", Int(0x100000001), Int(0x100000003),
                   Parts(false, 0x8000000200000002, 1)},
        // (2^64 - 1)^2 = 2^128 - 2^65 + 1: just above a representable value
        BinaryCase{"BelowHalfRoundsDown", Parts(false, kAllOnes, 0), Parts(false, kAllOnes, 0),
                   Parts(false, kAllOnes - 1, 64)},
        // (2^63 + 1)(2^64 - 1) = 2^127 + 2^63 - 1: the dropped half is just below a tie
        BinaryCase{"JustBelowTieRoundsDown", Parts(false, kTop + 1, 0), Parts(false, kAllOnes, 0),
                   Parts(false, kTop, 64)},
        // (2^63 + 2^31 + 1)^2 = 2^126 + 2^95 + 2^64 + 2^62 + 2^32 + 1: above a tie
        BinaryCase{"AboveTieRoundsUp", Parts(false, 0x8000000080000001, 0),
                   Parts(false, 0x8000000080000001, 0), Parts(false, 0x8000000100000003, 63)}),
    [](const auto& info) { return info.param.name; });

TEST(ExtendedRealProduct, MatchesHostLongDouble) {
  if (!kHostHasExtended) {
    GTEST_SKIP() << "long double is not the 80-bit format here";
  }
  std::mt19937_64 random(20000615);
  for (int i = 0; i < 200000; ++i) {
    // These exponents keep the products far from the limits of the 80-bit format, so overflow and
    // subnormal results do not enter the comparison.
    const ExtendedReal a = RandomReal(random, -200, 100);
    const ExtendedReal b = RandomReal(random, -200, 100);
    ASSERT_TRUE(SameAsHost(a * b, ToLongDouble(a) * ToLongDouble(b)))
        << Show(a) << " * " << Show(b);
  }
}

// Addition of magnitudes is covered here too: operands of opposite sign turn the subtraction into
// a sum, as in 3 - (-5) = 8.
class DifferenceTest : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(DifferenceTest, IsCorrectlyRounded) {
  const BinaryCase& c = GetParam();
  EXPECT_EQ(c.a - c.b, c.expected) << Show(c.a - c.b);
}

// In StickyBitsBreakTheTie, 2^65 - 1 alone would round to 2^65. Taking off a further 2^-63 moves
// the result below the tie, to 2^65 - 2, which is kAllOnes * 2. Losing that lowest bit of b during
// alignment would give the wrong neighbour.
INSTANTIATE_TEST_SUITE_P(
    Cases, DifferenceTest,
    ::testing::Values(
        BinaryCase{"Exact", Int(5), Int(3), Int(2)},
        BinaryCase{"NegativeResult", Int(3), Int(5), Int(-2)},
        BinaryCase{"MinusNegativeAdds", Int(3), Int(-5), Int(8)},
        BinaryCase{"EqualGivesPositiveZero", Int(-7), Int(-7), Int(0)},
        BinaryCase{"MinusZero", Int(-7), Int(0), Int(-7)},
        BinaryCase{"ZeroMinus", Int(0), Int(-7), Int(7)},
        BinaryCase{"FractionOffInteger", Parts(false, 0x2B, -3), Int(5), Parts(false, 3, -3)},
        // 2^65 - 1 lies halfway between 2^65 - 2 (odd significand) and 2^65 (even)
        BinaryCase{"TieGoesToEven", Parts(false, 1, 65), Int(1), Parts(false, 1, 65)},
        // 2^65 - 3 lies halfway between 2^65 - 4 (even) and 2^65 - 2 (odd)
        BinaryCase{"TieStaysEven", Parts(false, 1, 65), Int(3), Parts(false, kAllOnes - 1, 1)},
        // 2^65 - (1 + 2^-63): the bits far below the tie decide it
        BinaryCase{"StickyBitsBreakTheTie", Parts(false, 1, 65), Parts(false, kTop + 1, -63),
                   Parts(false, kAllOnes, 1)},
        // 2^63 + 1 - (1/2 - 2^-65): the bits that fall off the smaller operand lift it off a tie
        BinaryCase{"StickyBitsAboveTheTie", Parts(false, kTop + 1, 0), Parts(false, kAllOnes, -65),
                   Parts(false, kTop + 1, 0)},
        // 1 - 2^-65 is halfway between 1 - 2^-64 (odd) and 1 (even)
        BinaryCase{"TieBelowPowerOfTwo", Int(1), Parts(false, 1, -65), Int(1)},
        // 1 - (2^-65 + 2^-128): just past that tie
        BinaryCase{"PastTieBelowPowerOfTwo", Int(1), Parts(false, kTop + 1, -128),
                   Parts(false, kAllOnes, -64)},
        BinaryCase{"FarSmallerOperandVanishes", Int(1), Parts(false, 1, -200), Int(1)},
        BinaryCase{"CancellationIsExact", Parts(false, kTop + 1, -63), Int(1),
                   Parts(false, 1, -63)},
        // (2^64 - 1) + 0.5 is halfway between 2^64 - 1 (odd) and 2^64: the carry raises the
        // exponent
        BinaryCase{"CarryRaisesExponent", Parts(false, kAllOnes, 0), Parts(true, 1, -1),
                   Parts(false, 1, 64)},
        BinaryCase{"NegativeCarry", Parts(true, kAllOnes, 0), Parts(false, 1, -1),
                   Parts(true, 1, 64)}),
    [](const auto& info) { return info.param.name; });

// Exponent distances where the guard and sticky bits matter, and operands that nearly cancel.
TEST(ExtendedRealDifference, MatchesHostLongDouble) {
  if (!kHostHasExtended) {
    GTEST_SKIP() << "long double is not the 80-bit format here";
  }
  // At a distance of 64, b is between half a unit and one unit of a's last place. At 65 it is
  // under half and matters only just below a power of two, where units are half as large. From 66
  // on it cannot change the result, so a must come back unchanged.
  const int distances[] = {0, 1, 2, 3, 62, 63, 64, 65, 66, 126, 127, 128, 129, 130};
  std::mt19937_64 random(19990307);
  for (int i = 0; i < 300000; ++i) {
    const ExtendedReal a = RandomReal(random, -100, 100);
    ExtendedReal b;
    switch (i % 3) {
      case 0:
        // Either operand can be the larger one, as b's exponent runs from 140 below a's to 5 above
        // it.
        b = RandomReal(random, a.exponent() - 140, a.exponent() + 5);
        break;
      case 1: {
        const std::uint64_t significand = RandomSignificand(random);
        const int distance = distances[random() % std::size(distances)];
        b = Parts((random() & 1) != 0, significand, a.exponent() - distance);
        break;
      }
      default: {
        // Starts from a's significand and moves it by -8 to +7, so that with equal signs and
        // exponents nearly all leading bits cancel. Close to 2^64 the unsigned sum wraps to a
        // small number or zero, which Parts accepts.
        const std::uint64_t significand = a.significand() + (random() % 16) - 8;
        const int distance = static_cast<int>(random() % 2);
        b = Parts((random() & 1) != 0, significand, a.exponent() - distance);
        break;
      }
    }
    ASSERT_TRUE(SameAsHost(a - b, ToLongDouble(a) - ToLongDouble(b)))
        << Show(a) << " - " << Show(b);
  }
}

// Used for both rounding functions. They return the reduced value as an ExtendedReal, so the
// expected value is in the same form with its low bits clear.
struct RoundCase {
  const char* name;
  ExtendedReal value;
  ExtendedReal expected;
};

class RoundToDoubleTest : public ::testing::TestWithParam<RoundCase> {};

// One kept unit is 0x800. 0x400 is half a unit and falls to the even 0, while 0xC00 is one and a
// half and rises to the even 2, written 0x1000.
TEST_P(RoundToDoubleTest, KeepsFiftyThreeBits) {
  EXPECT_EQ(RoundToDouble(GetParam().value), GetParam().expected)
      << Show(RoundToDouble(GetParam().value));
}

// The 11 dropped bits are those of 0x7FF; the first of them is 0x400.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundToDoubleTest,
    ::testing::Values(
        RoundCase{"FitsAlready", Parts(false, 0x8000000000000800, 0),
                  Parts(false, 0x8000000000000800, 0)},
        RoundCase{"BelowHalfDown", Parts(false, 0x80000000000003FF, 0), Parts(false, kTop, 0)},
        RoundCase{"TieStaysEven", Parts(false, 0x8000000000000400, 0), Parts(false, kTop, 0)},
        RoundCase{"TieGoesToEven", Parts(true, 0x8000000000000C00, 0),
                  Parts(true, 0x8000000000001000, 0)},
        RoundCase{"AboveHalfUp", Parts(false, 0x8000000000000401, 0),
                  Parts(false, 0x8000000000000800, 0)},
        RoundCase{"CarryRaisesExponent", Parts(false, 0xFFFFFFFFFFFFFC00, -5), Parts(false, 1, 59)},
        RoundCase{"Zero", Int(0), Int(0)}),
    [](const auto& info) { return info.param.name; });

TEST(RoundToDouble, MatchesHostConversion) {
  if (!kHostHasExtended) {
    GTEST_SKIP() << "long double is not the 80-bit format here";
  }
  std::mt19937_64 random(63072000);
  for (int i = 0; i < 200000; ++i) {
    // The magnitudes run from 2^-237 to below 2^364, inside the normal range of double, so only
    // the cut to 53 bits is compared.
    const ExtendedReal value = RandomReal(random, -300, 300);
    // Storing to a volatile double forces the value down to 53 bits; an x87 register could
    // otherwise keep the wider one.
    const volatile double stored = static_cast<double>(ToLongDouble(value));
    ASSERT_TRUE(SameAsHost(RoundToDouble(value), stored)) << Show(value);
  }
}

class RoundToSixByteRealTest : public ::testing::TestWithParam<RoundCase> {};

// Unlike RoundToDouble, a tie goes away from zero: the kept digits ending in 34 are even, yet
// become 35 for either sign. At the small end 2^-128 is kept, while -2^-129 becomes plain zero.
TEST_P(RoundToSixByteRealTest, KeepsFortyBits) {
  EXPECT_EQ(RoundToSixByteReal(GetParam().value), GetParam().expected)
      << Show(RoundToSixByteReal(GetParam().value));
}

// The 24 dropped bits are the low six hex digits; the first of them is 0x800000.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundToSixByteRealTest,
    ::testing::Values(
        RoundCase{"FitsAlready", Parts(false, 0xABCDEF1234000000, -60),
                  Parts(false, 0xABCDEF1234000000, -60)},
        RoundCase{"LowerDroppedBitsIgnored", Parts(false, 0xABCDEF12347FFFFF, -60),
                  Parts(false, 0xABCDEF1234000000, -60)},
        RoundCase{"TieAwayFromZero", Parts(false, 0xABCDEF1234800000, -60),
                  Parts(false, 0xABCDEF1235000000, -60)},
        RoundCase{"NegativeTieAwayFromZero", Parts(true, 0xABCDEF1234800000, -60),
                  Parts(true, 0xABCDEF1235000000, -60)},
        RoundCase{"AboveHalfUp", Parts(false, 0xABCDEF1234800001, -60),
                  Parts(false, 0xABCDEF1235000000, -60)},
        RoundCase{"CarryRaisesExponent", Parts(false, 0xFFFFFFFFFF800000, -60), Parts(false, 1, 4)},
        RoundCase{"Zero", Int(0), Int(0)},
        RoundCase{"SmallestMagnitudeKept", Parts(false, 1, -128), Parts(false, 1, -128)},
        RoundCase{"BelowTheFormatBecomesZero", Parts(true, 1, -129), Int(0)}),
    [](const auto& info) { return info.param.name; });

struct TruncateCase {
  const char* name;
  ExtendedReal value;
  std::int32_t expected;
};

class TruncateTest : public ::testing::TestWithParam<TruncateCase> {};

// The fraction is dropped, so -2.75 gives -2 and not -3. The range applies to what remains: -(2^32
// + 1) / 2 is -2147483648.5 and still yields the smallest int32_t.
TEST_P(TruncateTest, RoundsTowardZero) {
  EXPECT_EQ(TruncateToInt32(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TruncateTest,
    ::testing::Values(TruncateCase{"Zero", Int(0), 0},
                      TruncateCase{"PositiveFraction", Parts(false, 11, -2), 2},
                      TruncateCase{"NegativeFraction", Parts(true, 11, -2), -2},
                      TruncateCase{"BelowOne", Parts(false, kAllOnes, -64), 0},
                      TruncateCase{"Tiny", Parts(true, 1, -300), 0},
                      TruncateCase{"JustBelowInteger", Parts(false, kAllOnes, -60), 15},
                      TruncateCase{"Largest", Int(2147483647), 2147483647},
                      TruncateCase{"LargestWithFraction", Parts(false, kAllOnes, -33), 2147483647},
                      TruncateCase{"Smallest", Int(-2147483648LL), -2147483647 - 1},
                      TruncateCase{"SmallestWithFraction", Parts(true, 0x100000001, -1),
                                   -2147483647 - 1}),
    [](const auto& info) { return info.param.name; });

struct OutOfRangeCase {
  const char* name;
  ExtendedReal value;
};

class TruncateOutOfRangeTest : public ::testing::TestWithParam<OutOfRangeCase> {};

// The limits are uneven: 2^31 is refused, whereas -2^31 is a valid result and -2^31 - 1 is the
// first integer refused below it.
TEST_P(TruncateOutOfRangeTest, Throws) {
  EXPECT_THROW(TruncateToInt32(GetParam().value), DecodingError);
}

INSTANTIATE_TEST_SUITE_P(Cases, TruncateOutOfRangeTest,
                         ::testing::Values(OutOfRangeCase{"TwoToThe31", Int(2147483648LL)},
                                           OutOfRangeCase{"BelowSmallest", Int(-2147483649LL)},
                                           OutOfRangeCase{"TwoToThe63", Parts(false, 1, 63)},
                                           OutOfRangeCase{"Huge", Parts(true, 1, 500)}),
                         [](const auto& info) { return info.param.name; });

TEST(TruncateToInt32, MatchesHostConversion) {
  if (!kHostHasExtended) {
    GTEST_SKIP() << "long double is not the 80-bit format here";
  }
  std::mt19937_64 random(82209600);
  for (int i = 0; i < 200000; ++i) {
    // The bound matters because converting an out-of-range floating value to an integer is
    // undefined in C++. Exponents of -64 and below give magnitudes under 1, which must truncate to
    // 0.
    const ExtendedReal value = RandomReal(random, -130, -33);  // magnitude below 2^31
    ASSERT_EQ(TruncateToInt32(value), static_cast<std::int32_t>(ToLongDouble(value)))
        << Show(value);
  }
}

}  // namespace
}  // namespace yaro
