#include "archive/dive_history.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "archive/new_dives.h"
#include "archive/remembered_merges.h"
#include "decoding/decoded_transfer.h"
#include "decoding/decoding_error.h"
#include "decoding/device_clock.h"
#include "decoding/unpacked_transfer.h"

namespace yaro {

namespace {

using IdentityKey = std::tuple<std::array<std::uint8_t, 3>, std::uint32_t>;

IdentityKey KeyOf(const DiveIdentity& identity) {
  return {identity.serialNumber, identity.startStamp};
}

// A download that may give a dive its date and start time, as that download decodes them.
struct Dating {
  bool sawTheDive = false;  // its computer clock lies after the dive's start stamp
  std::uint32_t computerClock = 0;
  std::size_t download = 0;
  std::int64_t dayNumber = 0;
  int startMinute = 0;
};

// The first download that saw the dive by the computer's own clock dates it, so that no PC clock
// set otherwise moves it. One whose clock lies before the stamp was made after that clock was
// reset, and dates the dive only when no download saw it. Equal ranks keep the earlier transfer.
bool DatesBefore(const Dating& candidate, const Dating& current) {
  const auto rank = [](const Dating& dating) {
    return std::tuple(!dating.sawTheDive,
                      dating.sawTheDive ? dating.computerClock : std::uint32_t{0});
  };
  return rank(candidate) < rank(current);
}

// What the history knows of one dive so far, the downloads taken oldest first.
struct Gathered {
  HistoryDive dive;
  Dating dating;
  std::optional<DiveProfile> profile;
  std::size_t profileDownload = 0;
};

// Every merge of every record, once, in the order the records and their merges came.
std::vector<RememberedMerge> AllMerges(const std::vector<HistoryDownload>& downloads) {
  std::vector<RememberedMerge> merges;
  for (const HistoryDownload& download : downloads) {
    for (const RememberedMerge& merge : download.record.merges) {
      if (std::find(merges.begin(), merges.end(), merge) == merges.end()) {
        merges.push_back(merge);
      }
    }
  }
  return merges;
}

// For each dive, the merges that name it as the later dive, by their place in the order.
using MergesByLater = std::map<IdentityKey, std::vector<std::size_t>>;

MergesByLater IndexByLater(const std::vector<RememberedMerge>& merges) {
  MergesByLater index;
  for (std::size_t m = 0; m < merges.size(); ++m) {
    index[KeyOf(merges[m].later)].push_back(m);
  }
  return index;
}

// The merges whose two dives the download holds, in their order: looked up by the dives it holds,
// since a diver's years of merges are many and a download's dives few.
std::vector<std::size_t> MergesHeld(const std::vector<DiveIdentity>& held,
                                    const std::vector<RememberedMerge>& merges,
                                    const MergesByLater& byLater) {
  std::vector<std::size_t> found;
  for (const DiveIdentity& identity : held) {
    const auto naming = byLater.find(KeyOf(identity));
    if (naming == byLater.end()) {
      continue;
    }
    for (std::size_t m : naming->second) {
      if (std::find(held.begin(), held.end(), merges[m].earlier) != held.end()) {
        found.push_back(m);
      }
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Makes the remembered merges that the download allows; the later dive of each one made is
// added to mergedAway. A merge whose dive was merged into another one before is no failure.
void MakeMerges(UnpackedTransfer& transfer, const std::string& name,
                const std::vector<RememberedMerge>& merges, const MergesByLater& byLater,
                std::set<IdentityKey>& mergedAway, std::vector<CoreText>& leftOut) {
  const std::vector<DiveIdentity> held = DiveIdentitiesOf(transfer.image, transfer.logbook);
  std::vector<RememberedMerge> heldMerges;
  for (std::size_t m : MergesHeld(held, merges, byLater)) {
    heldMerges.push_back(merges[m]);
  }
  const std::vector<MergeOutcome> outcomes = ApplyRememberedMerges(transfer, heldMerges);
  for (std::size_t m = 0; m < heldMerges.size(); ++m) {
    const RememberedMerge& merge = heldMerges[m];
    if (outcomes[m] == MergeOutcome::Made) {
      mergedAway.insert(KeyOf(merge.later));
    } else if (outcomes[m] != MergeOutcome::NotBothHeld) {
      leftOut.push_back(CoreText(
          MarkedText("yaro::CoreTexts",
                     "Die Zusammenführung von %1 mit %2 ist in der Übertragung %3 nicht möglich; "
                     "die beiden Tauchgänge bleiben dort getrennt."),
          {IdentityText(merge.later), IdentityText(merge.earlier), name}));
    }
  }
}

void Gather(std::map<IdentityKey, Gathered>& gathered, const DiveIdentity& identity,
            const Dive& dive, std::size_t download, std::uint32_t computerClock) {
  auto [place, first] = gathered.try_emplace(KeyOf(identity));
  Gathered& known = place->second;
  const Dating dating{computerClock > identity.startStamp, computerClock, download, dive.dayNumber,
                      dive.startMinute};
  if (first || DatesBefore(dating, known.dating)) {
    known.dating = dating;
  }
  known.dive = {identity, dive, download, download, known.dating.download};
  if (dive.profile) {
    known.profile = dive.profile;
    known.profileDownload = download;
  }
}

bool OlderFirst(const HistoryDive& a, const HistoryDive& b) {
  return std::tie(a.dive.dayNumber, a.dive.startMinute, a.identity.serialNumber,
                  a.identity.startStamp) < std::tie(b.dive.dayNumber, b.dive.startMinute,
                                                    b.identity.serialNumber, b.identity.startStamp);
}

}  // namespace

DiveHistory MakeDiveHistory(const std::vector<HistoryDownload>& downloads) {
  DiveHistory history;
  const std::vector<RememberedMerge> merges = AllMerges(downloads);
  const MergesByLater byLater = IndexByLater(merges);
  // A dive merged into another one in some download stays part of it where a newer download
  // has forgotten the other one.
  std::set<IdentityKey> mergedAway;
  std::map<IdentityKey, Gathered> gathered;
  for (std::size_t d = 0; d < downloads.size(); ++d) {
    const HistoryDownload& download = downloads[d];
    UnpackedTransfer transfer = UnpackTransfer(download.image, download.record.transferTime);
    MakeMerges(transfer, download.name, merges, byLater, mergedAway, history.mergesLeftOut);
    std::vector<Dive> dives;
    try {
      dives = DecodeTransfer(transfer).dives;
    } catch (const DecodingError& error) {
      history.downloadsLeftOut.push_back(
          CoreText(MarkedText("yaro::CoreTexts", "Die Übertragung %1 wird übergangen: %2."),
                   {download.name, error.Text()}));
      continue;
    }
    const std::vector<DiveIdentity> identities = DiveIdentitiesOf(transfer.image, transfer.logbook);
    for (std::size_t i = 0; i < dives.size(); ++i) {
      Gather(gathered, identities[i], dives[i], d, DeviceClock(download.image));
    }
  }
  for (auto& [key, known] : gathered) {
    if (mergedAway.count(key) != 0) {
      continue;
    }
    HistoryDive dive = known.dive;
    dive.dive.dayNumber = known.dating.dayNumber;
    dive.dive.startMinute = known.dating.startMinute;
    dive.dive.profile = known.profile;
    dive.profileDownload = known.profile ? known.profileDownload : dive.entryDownload;
    history.dives.push_back(std::move(dive));
  }
  std::sort(history.dives.begin(), history.dives.end(), OlderFirst);
  for (std::size_t i = 0; i < history.dives.size(); ++i) {
    history.dives[i].dive.number = static_cast<int>(i) + 1;
  }
  return history;
}

}  // namespace yaro
