/*
 * Checks how the bytes of a dive profile become timed depth points, and how a point's depth
 * becomes metres. The first table feeds whole profiles, built from a filler header and sample
 * groups, to ProfilePoints and compares the complete list of points. The second gives single
 * points to DepthMetresText and DepthMetres, so that text and number are held to the same value.
 */
#include "decoding/profile_samples.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace yaro {

// Stands outside the unnamed namespace so that GoogleTest finds it by argument-dependent lookup
// and prints readable points when a comparison fails.
void PrintTo(const ProfilePoint& point, std::ostream* out) {
  *out << "(" << point.seconds << " s, " << point.depthSteps << " steps)";
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// 22 header bytes, then the given groups.
Bytes Profile(const Bytes& samples) {
  // Parentheses matter: braces would make a vector of the two bytes 22 and 0x11. The filler is not
  // zero, so a header byte pair read as a sample would give 4 * 0x11 = 68 steps, which no case
  // expects.
  Bytes bytes(22, 0x11);
  bytes.insert(bytes.end(), samples.begin(), samples.end());
  return bytes;
}

struct PointsCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* name;
  Bytes bytes;
  // One point more than there are whole samples, the n-th at 20 * n seconds; empty if there is no
  // whole sample.
  std::vector<ProfilePoint> points;
};

class ProfilePointsTest : public ::testing::TestWithParam<PointsCase> {};

TEST_P(ProfilePointsTest, StartAtTheSurfaceThenOneEveryTwentySeconds) {
  EXPECT_EQ(ProfilePoints(GetParam().bytes), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfilePointsTest,
    ::testing::Values(
        // 4 * 0x05 + (0x40 >> 6) = 21, 4 * 0x10 = 64, 4 * 0x1D + (0xC0 >> 6) = 119; the seventh
        // byte of each group is no sample.
        PointsCase{"Ordinary",
                   Profile({0x05, 0x40, 0x10, 0x00, 0x1D, 0xC0, 0xAA,  //
                            0x00, 0x80, 0x00, 0x00, 0x00, 0x40, 0xBB}),
                   {{0, 0}, {20, 21}, {40, 64}, {60, 119}, {80, 2}, {100, 0}, {120, 1}}},
        // A merged profile: a minute of zeros for the minute at the surface between the dives.
        PointsCase{"Merged",
                   Profile({0x10, 0x00, 0x10, 0x00, 0x08, 0x00, 0x00,  //
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
                            0x08, 0x00, 0x10, 0x00, 0x04, 0x00, 0x00}),
                   {{0, 0},
                    {20, 64},
                    {40, 64},
                    {60, 32},
                    {80, 0},
                    {100, 0},
                    {120, 0},
                    {140, 32},
                    {160, 64},
                    {180, 16}}},
        // No sample: not even the start, which would make a dive of no time at the surface.
        PointsCase{"ShorterThan24Bytes", Bytes(23, 0x10), {}},
        PointsCase{"HeaderOnly", Bytes(22, 0x10), {}}, PointsCase{"Empty", {}, {}},
        PointsCase{"ExactlyOneSample", Profile({0x02, 0x00}), {{0, 0}, {20, 8}}},
        PointsCase{"GroupWithoutItsSeventhByte",
                   Profile({0x01, 0x00, 0x02, 0x00, 0x03, 0x00}),
                   {{0, 0}, {20, 4}, {40, 8}, {60, 12}}},
        // The fifth sample's second byte would lie past the end.
        PointsCase{"EndingInsideAGroup",
                   Profile({0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x00, 0x04, 0x00, 0x05}),
                   {{0, 0}, {20, 4}, {40, 8}, {60, 12}, {80, 16}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DepthCase {
  const char* name;
  std::int32_t steps;
  const char* text;
  // One step is 5/32 m, so 118 steps are 18.4375 m.
  double metres;
};

class DepthMetresTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DepthMetresTest, IsExactWithoutTrailingZeros) {
  const ProfilePoint point{20, GetParam().steps};
  EXPECT_EQ(DepthMetresText(point), GetParam().text);
  // Compared without tolerance: multiples of 5/32 in this range are exact in a double.
  EXPECT_EQ(DepthMetres(point), GetParam().metres);
}

// 1023 is the most a sample can hold: 4 * 0xFF + 3.
INSTANTIATE_TEST_SUITE_P(Cases, DepthMetresTest,
                         ::testing::Values(DepthCase{"Surface", 0, "0", 0.0},
                                           DepthCase{"OneStep", 1, "0.15625", 0.15625},
                                           DepthCase{"ThreeMetres", 20, "3.125", 3.125},
                                           DepthCase{"WholeMetres", 64, "10", 10.0},
                                           DepthCase{"Eighteen", 118, "18.4375", 18.4375},
                                           DepthCase{"Deepest", 1023, "159.84375", 159.84375}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
