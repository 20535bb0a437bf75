// The command line's texts filled with their values.
#include <gtest/gtest.h>

#include "cli/cli_text.h"

namespace yaro::cli {
namespace {

TEST(Filled, TakesEachValueAtItsNumber) {
  EXPECT_EQ(Filled("%2 und %1", std::string("a"), std::string("b")), "b und a");
}

TEST(Filled, TakesAValueWhereverItsNumberStands) {
  EXPECT_EQ(Filled("Tauchgang %1 (--merge %1%2): %3.", std::string("3"), std::string(""),
                   std::string("Grund")),
            "Tauchgang 3 (--merge 3): Grund.");
}

// A path may hold what looks like a placeholder; it is not filled in turn.
TEST(Filled, LeavesAValuesOwnPlaceholdersAsTheyAre) {
  EXPECT_EQ(Filled("%1 und %2 nennen dieselbe Datei", std::string("%2.log"), std::string("b")),
            "%2.log und b nennen dieselbe Datei");
  EXPECT_EQ(Filled("Die Datei %1 wird nicht ersetzt.", std::string("100%1.log")),
            "Die Datei 100%1.log wird nicht ersetzt.");
}

}  // namespace
}  // namespace yaro::cli
