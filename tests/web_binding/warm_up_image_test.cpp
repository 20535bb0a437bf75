// The page's warm-up image: it must take the whole way to a list of its dives, or the warm-up
// leaves the code the first list needs uncompiled.
#include "web_binding/warm_up_image.h"

#include <gtest/gtest.h>

#include <memory>

#include "image/image_check.h"
#include "transfer/download_archive.h"
#include "web_binding/page_sources.h"
#include "web_binding/page_transfer.h"

namespace yaro {
namespace {

TEST(WarmUpImage, PassesTheCheckAndListsItsDives) {
  const MemoryImage image = WarmUpImage();
  ASSERT_TRUE(CheckImage(image));
  PageTransfer transfer(image, *TransferTimeOf(2000, 1, 1, 12, 0, 0), PageOptions{},
                        std::make_unique<NothingArchived>());
  ASSERT_FALSE(transfer.Start().has_value());
  const std::vector<std::string> lines = transfer.Lines(".");
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kWarmUpDives) + 1);  // the separator last
  EXPECT_NE(lines.front().find("25"), std::string::npos) << lines.front();
  EXPECT_NE(lines.front().find("42"), std::string::npos) << lines.front();
}

}  // namespace
}  // namespace yaro
