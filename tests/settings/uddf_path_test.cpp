/*
 * Checks how UddfPathBeside names the UDDF file that goes beside a log file: a .log at the end
 * gives way to .uddf, and any other name gets .uddf appended.
 */
#include "settings/uddf_path.h"

#include <gtest/gtest.h>

namespace yaro {
namespace {

struct PathCase {
  const char* name;
  std::string log;
  std::string uddf;
};

class UddfPathBesideTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(UddfPathBesideTest, KeepsTheFolderAndTheName) {
  EXPECT_EQ(UddfPathBeside(GetParam().log), GetParam().uddf);
}

// The case of .log does not matter, and only the last one goes: a.log.log becomes a.log.uddf. A
// name that is nothing but .log counts as an extension here, unlike in std::filesystem.
INSTANTIATE_TEST_SUITE_P(
    Paths, UddfPathBesideTest,
    ::testing::Values(
        PathCase{"LogReplaced", "/t/Tauchen 2026/neu.log", "/t/Tauchen 2026/neu.uddf"},
        PathCase{"UpperCaseLogReplaced", "C:\\TAUCHEN\\2026.LOG", "C:\\TAUCHEN\\2026.uddf"},
        PathCase{"MixedCaseLogReplaced", "reise.Log", "reise.uddf"},
        PathCase{"NoExtensionAppended", "/t/logbuch", "/t/logbuch.uddf"},
        PathCase{"OtherExtensionAppended", "/t/2026.dat", "/t/2026.dat.uddf"},
        PathCase{"LogWithoutTheDotAppended", "/t/catalog", "/t/catalog.uddf"},
        PathCase{"LogOnlyInTheFolderAppended", "/t/alt.log/neu", "/t/alt.log/neu.uddf"},
        PathCase{"OnlyTheLastLogReplaced", "/t/a.log.log", "/t/a.log.uddf"},
        PathCase{"ANameThatIsOnlyTheExtension", "/t/.log", "/t/.uddf"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
