#include "archive/new_dives.h"

#include <algorithm>

#include "image/unpack.h"

namespace yaro {

std::vector<DiveIdentity> DiveIdentitiesOf(const MemoryImage& image,
                                           const UnpackedLogbook& logbook) {
  std::vector<DiveIdentity> identities;
  for (int n = 1; n <= logbook.diveCount; ++n) {
    identities.push_back(DiveIdentityOf(image, logbook.logbookTable[n]));
  }
  return identities;
}

std::vector<bool> NewDives(const std::vector<DiveIdentity>& dives,
                           const std::vector<EarlierDownload>& earlier) {
  std::vector<DiveIdentity> written;
  for (const EarlierDownload& download : earlier) {
    if (download.end == ListEnd::Accepted) {
      const std::vector<DiveIdentity> held =
          DiveIdentitiesOf(download.image, UnpackImage(download.image));
      written.insert(written.end(), held.begin(), held.end());
    }
  }
  std::vector<bool> fresh;
  for (const DiveIdentity& dive : dives) {
    fresh.push_back(std::find(written.begin(), written.end(), dive) == written.end());
  }
  return fresh;
}

}  // namespace yaro
