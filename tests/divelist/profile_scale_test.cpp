/*
 * Checks how ScaleFor chooses the ends and grid steps of the time and depth axes for a profile,
 * and which point it marks as deepest. Each case gives the points and the depth from the dive
 * list, and all five result fields are compared.
 */
#include "divelist/profile_scale.h"

#include <gtest/gtest.h>

namespace yaro {
namespace {

struct ScaleCase {
  const char* name;
  // A point is a time in seconds and a depth in raw steps of 20 / 128 m.
  std::vector<ProfilePoint> points;
  int listDepthCentimetres;
  ProfileScale scale;
};

class ScaleForTest : public ::testing::TestWithParam<ScaleCase> {};

// An axis takes a step that covers its range in few lines and ends on the next multiple: 480 s are
// 8 steps of 1 minute, while 500 s need steps of 2 and end at 10. The 600-minute case has ten
// steps of 60.
TEST_P(ScaleForTest, EndsOnAGridLineWithAtMostEightSteps) {
  const ProfileScale scale = ScaleFor(GetParam().points, GetParam().listDepthCentimetres);
  const ProfileScale& expected = GetParam().scale;
  EXPECT_EQ(scale.timeMinutes, expected.timeMinutes);
  EXPECT_EQ(scale.timeStepMinutes, expected.timeStepMinutes);
  EXPECT_EQ(scale.depthMetres, expected.depthMetres);
  EXPECT_EQ(scale.depthStepMetres, expected.depthStepMetres);
  // The list's depth may lengthen the axis, as 2010 cm moves the end from 20 to 25 m, but the
  // marked point still comes from the profile, and is {0, 0} without points.
  EXPECT_EQ(scale.deepest, expected.deepest);
}

// 128 steps are 20 m; 118 steps 18.4375 m, 127 steps 19.84375 m.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleForTest,
    ::testing::Values(
        ScaleCase{"OnlyTheStart", {{0, 0}}, 0, {1, 1, 1, 1, {0, 0}}},
        ScaleCase{"ShortAndShallow", {{0, 0}, {20, 8}, {40, 16}}, 0, {1, 1, 3, 1, {40, 16}}},
        ScaleCase{"FortyMinutesEighteenMetres",
                  {{0, 0}, {600, 118}, {1200, 100}, {2400, 10}},
                  0,
                  {40, 5, 20, 5, {600, 118}}},
        ScaleCase{"TheFirstDeepestPointIsMarked",
                  {{0, 0}, {60, 128}, {120, 128}, {180, 0}},
                  0,
                  {3, 1, 20, 5, {60, 128}}},
        ScaleCase{"ExactlyEightSteps", {{0, 0}, {480, 256}}, 0, {8, 1, 40, 5, {480, 256}}},
        ScaleCase{"JustOverEightSteps", {{0, 0}, {500, 257}}, 0, {10, 2, 50, 10, {500, 257}}},
        ScaleCase{"TheListsDepthAboveTheDeepestPointLeavesTheAxis",
                  {{0, 0}, {600, 118}, {2400, 10}},
                  1860,
                  {40, 5, 20, 5, {600, 118}}},
        ScaleCase{"TheListsDepthBelowTheAxisOfThePointsExtendsIt",
                  {{0, 0}, {600, 127}, {2400, 10}},
                  2010,
                  {40, 5, 25, 5, {600, 127}}},
        ScaleCase{"TheListsDepthAloneWithoutPoints", {}, 840, {1, 1, 10, 2, {0, 0}}},
        ScaleCase{
            "LongestAndDeepest", {{0, 0}, {36000, 1023}}, 0, {600, 60, 160, 20, {36000, 1023}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
