/*
 * Tells new dives from those already written by comparing identities. The identities of an image
 * come from its unpacked logbook; those of the accepted earlier downloads are pooled, and each
 * dive is looked up in that pool. After merges the flags are folded onto the shorter list, which
 * relies on both lists keeping the same order.
 */
#include "archive/new_dives.h"

#include <algorithm>
#include <string_view>

#include "image/unpack.h"

namespace yaro {

std::vector<DiveIdentity> DiveIdentitiesOf(const MemoryImage& image,
                                           const UnpackedLogbook& logbook) {
  std::vector<DiveIdentity> identities;
  // The table is read from index 1, so dive n ends up at index n - 1 of the result.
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

namespace {

// Where the received dive with that identity is, from the place first on; the end when none is.
std::size_t PlaceOf(const std::vector<DiveIdentity>& received, std::size_t first,
                    const DiveIdentity& dive) {
  for (std::size_t i = first; i < received.size(); ++i) {
    if (received[i] == dive) {
      return i;
    }
  }
  return received.size();
}

}  // namespace

std::vector<bool> NewDivesOfTheList(const std::vector<DiveIdentity>& received,
                                    const std::vector<bool>& receivedNew,
                                    const std::vector<DiveIdentity>& listed) {
  std::vector<bool> fresh;
  std::size_t first = 0;  // the received dive the listed one begins with
  for (std::size_t k = 0; k < listed.size(); ++k) {
    // Received A B C D with only B new, listed A C: A takes places 0 and 1 and is new, C takes 2
    // and 3 and is not. If the next listed dive is not found, this one takes all the rest and
    // those after it come out as not new.
    const std::size_t next =
        k + 1 < listed.size() ? PlaceOf(received, first + 1, listed[k + 1]) : received.size();
    bool anyNew = false;
    for (std::size_t i = first; i < next && i < receivedNew.size(); ++i) {
      anyNew = anyNew || receivedNew[i];
    }
    fresh.push_back(anyNew);
    first = next;
  }
  return fresh;
}

MarkedText NewDivesTextForm(int count) {
  return count == 1 ? kOneNewDiveText : kNewDivesText;
}

std::string NewDivesText(int count) {
  std::string text = NewDivesTextForm(count).German();
  const std::string_view placeholder = "%1";
  // The form must contain %1: without it find gives npos and replace throws std::out_of_range.
  text.replace(text.find(placeholder), placeholder.size(), std::to_string(count));
  return text;
}

}  // namespace yaro
