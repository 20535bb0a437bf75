#include "divelist/profile_scale.h"

#include <gtest/gtest.h>

namespace yaro {
namespace {

struct ScaleCase {
  const char* name;
  std::vector<ProfilePoint> points;
  ProfileScale scale;
};

class ScaleForTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleForTest, EndsOnAGridLineWithAtMostEightSteps) {
  const ProfileScale scale = ScaleFor(GetParam().points);
  const ProfileScale& expected = GetParam().scale;
  EXPECT_EQ(scale.timeMinutes, expected.timeMinutes);
  EXPECT_EQ(scale.timeStepMinutes, expected.timeStepMinutes);
  EXPECT_EQ(scale.depthMetres, expected.depthMetres);
  EXPECT_EQ(scale.depthStepMetres, expected.depthStepMetres);
  EXPECT_EQ(scale.deepest, expected.deepest);
}

// 128 steps are 20 m; 118 steps 18.4375 m.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleForTest,
    ::testing::Values(
        ScaleCase{"OnlyTheStart", {{0, 0}}, {1, 1, 1, 1, {0, 0}}},
        ScaleCase{"ShortAndShallow", {{0, 0}, {20, 8}, {40, 16}}, {1, 1, 3, 1, {40, 16}}},
        ScaleCase{"FortyMinutesEighteenMetres",
                  {{0, 0}, {600, 118}, {1200, 100}, {2400, 10}},
                  {40, 5, 20, 5, {600, 118}}},
        ScaleCase{"TheFirstDeepestPointIsMarked",
                  {{0, 0}, {60, 128}, {120, 128}, {180, 0}},
                  {3, 1, 20, 5, {60, 128}}},
        ScaleCase{"ExactlyEightSteps", {{0, 0}, {480, 256}}, {8, 1, 40, 5, {480, 256}}},
        ScaleCase{"JustOverEightSteps", {{0, 0}, {500, 257}}, {10, 2, 50, 10, {500, 257}}},
        ScaleCase{"LongestAndDeepest", {{0, 0}, {36000, 1023}}, {600, 60, 160, 20, {36000, 1023}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
