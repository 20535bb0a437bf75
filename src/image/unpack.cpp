/*
 * Turns the raw image into tables of dives and profiles, with one UnpackedLogbook handed from step
 * to step. The logbook entries are copied, counted and sorted by start stamp; the profile ring is
 * opened at a marker searched for from the end pointer on, laid out in a row and indexed.
 * ProfileOfDive joins both tables by their counts.
 */
#include "image/unpack.h"

#include <optional>
#include <utility>
#include <vector>

#include "image/image_check.h"

namespace yaro {

std::uint32_t EntryTimeStamp(const LogbookEntry& entry) {
  return ReadBigEndian32(&entry[entry::kStampFirst]);
}

void CopyLogbookArea(const MemoryImage& image, UnpackedLogbook& logbook) {
  for (int k = 1; k <= kEntryCount; ++k) {
    for (std::size_t j = 0; j < kEntrySize; ++j) {
      logbook.logbookTable[k][j] = image[kLogbookAreaFirst + kEntrySize * (k - 1) + j];
    }
  }
}

static std::optional<int> FirstMarker(const MemoryImage& image, int firstOffset, int lastOffset) {
  for (int offset = firstOffset; offset <= lastOffset; ++offset) {
    if (image[static_cast<std::size_t>(offset)] == kProfileMarker) {
      return offset;
    }
  }
  return std::nullopt;
}

void LinearizeProfiles(const MemoryImage& image, UnpackedLogbook& logbook) {
  // Cleared first, so that a reused logbook keeps no earlier marker to be indexed as a profile.
  logbook.profileBuffer.Fill(0);
  const int p = EndPointer(image);
  const int last = p + 4;  // the copy always ends with this offset

  // The forward scan stops at 1538: the device never puts a marker at offset 1539 first.
  std::optional<int> marker;
  if (p <= 1535) {
    marker = FirstMarker(image, p + 3, 1538);
  }
  if (!marker) {
    marker = FirstMarker(image, static_cast<int>(kProfileRingFirst), p + 3);
  }

  int position = 1;
  auto copy = [&](int fromOffset, int toOffset) {
    for (int offset = fromOffset; offset <= toOffset; ++offset) {
      logbook.profileBuffer[position++] = image[static_cast<std::size_t>(offset)];
    }
  };
  if (marker) {
    const int m = *marker;
    // A marker up to p + 3 needs one stretch; a later one wraps round the ring. With p = 100 and
    // the marker at 200, 200 to 1539 gives 1340 bytes and 4 to 104 another 101.
    if (m <= p + 3) {
      copy(m, last);
    } else {
      copy(m, static_cast<int>(kProfileRingLast));
      copy(static_cast<int>(kProfileRingFirst), last);
    }
  }
  // One past the last byte copied: 1442 after 1441 bytes, 1 when no marker was found.
  logbook.profileLength = position;
}

void CountDives(UnpackedLogbook& logbook) {
  int count = 0;
  // The bound is tested first, because index 38 would throw. Counting stops at the first empty
  // entry.
  while (count < kEntryCount && EntryTimeStamp(logbook.logbookTable[count + 1]) != 0) {
    ++count;
  }
  logbook.diveCount = count;
}

void SortLogbook(UnpackedLogbook& logbook) {
  for (int pass = 1; pass <= logbook.diveCount - 1; ++pass) {
    for (int i = 1; i <= logbook.diveCount - pass; ++i) {
      // Strictly less, so entries with equal stamps keep their order.
      if (EntryTimeStamp(logbook.logbookTable[i + 1]) < EntryTimeStamp(logbook.logbookTable[i])) {
        std::swap(logbook.logbookTable[i], logbook.logbookTable[i + 1]);
      }
    }
  }
}

void IndexProfiles(UnpackedLogbook& logbook) {
  std::vector<int> markers;
  for (int position = 1; position <= kRingSize; ++position) {
    if (logbook.profileBuffer[position] == kProfileMarker) {
      markers.push_back(position);
    }
  }
  // The index holds 38 profiles; beyond that the newest ones, at the end of the buffer, count.
  const std::size_t skipped =
      markers.size() > static_cast<std::size_t>(kMaxProfiles) ? markers.size() - kMaxProfiles : 0;
  logbook.profileCount = 0;
  // With 40 markers the first two are skipped, and slot 1 gets the third.
  for (std::size_t m = skipped; m < markers.size(); ++m) {
    ++logbook.profileCount;
    logbook.profileStart[logbook.profileCount] = markers[m];
  }
  for (int k = 1; k <= logbook.profileCount - 1; ++k) {
    // Ends are exclusive: a profile ends where the next marker stands, the last one at
    // profileLength.
    logbook.profileEnd[k] = logbook.profileStart[k + 1];
  }
  if (logbook.profileCount >= 1) {
    logbook.profileEnd[logbook.profileCount] = logbook.profileLength;
  }
}

UnpackedLogbook UnpackImage(const MemoryImage& image) {
  UnpackedLogbook logbook;
  CopyLogbookArea(image, logbook);
  LinearizeProfiles(image, logbook);
  // Must precede SortLogbook, which orders only the first diveCount entries.
  CountDives(logbook);
  SortLogbook(logbook);
  IndexProfiles(logbook);
  return logbook;
}

int ProfileOfDive(const UnpackedLogbook& logbook, int dive) {
  // With 37 dives and 20 profiles, dive 18 has profile 1 and dive 17 gives 0.
  const int profile = dive - (logbook.diveCount - logbook.profileCount);
  return profile >= 1 ? profile : 0;
}

}  // namespace yaro
