#include "web_binding/page_archive.h"

#include "archive/new_dives.h"
#include "image/unpack.h"

namespace yaro {

std::optional<std::vector<bool>> NoEarlierDownloads::NewDives(const MemoryImage& image) {
  if (!onlyNewDives_) {
    return std::nullopt;
  }
  return yaro::NewDives(DiveIdentitiesOf(image, UnpackImage(image)), {});
}

}  // namespace yaro
