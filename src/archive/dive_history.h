// The diver's whole logbook from every archived download: each dive once, oldest first. For each
// dive the entry comes from the newest download that holds it, its profile from the newest that
// still holds its profile, and its date and time from the first that saw it by the computer's own
// clock, so that neither a forgotten profile nor a PC clock set otherwise changes it. The merges
// remembered in any record are made in every download that holds both dives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive_record.h"
#include "archive/dive_identity.h"
#include "decoding/dive.h"
#include "image/memory_image.h"
#include "texts/core_text.h"

namespace yaro {

// An archived download as the history takes it: its name for messages, its image and its record.
struct HistoryDownload {
  std::string name;  // "034721/2026-12-25_16-01-31"
  MemoryImage image{};
  ArchiveRecord record;
};

struct HistoryDive {
  DiveIdentity identity;
  Dive dive;                        // numbered 1, 2, 3… across the history
  std::size_t entryDownload = 0;    // the download the entry comes from, by index
  std::size_t profileDownload = 0;  // the one its profile comes from; entryDownload without one
  // The one its date and start time come from: of those whose computer clock lies after the
  // dive's start stamp, the one with the smallest clock, on equal clocks the earlier transfer.
  // When none does (each made after a reset of that clock), the earliest transfer.
  std::size_t dateDownload = 0;
};

struct DiveHistory {
  std::vector<HistoryDive> dives;  // oldest first
  // One sentence for each remembered merge that could not be made in a download that holds both
  // dives; the two dives stay apart there.
  std::vector<CoreText> mergesLeftOut;
  // One sentence for each download with a dive that cannot be decoded; its dives are taken from
  // the other downloads that hold them, if any.
  std::vector<CoreText> downloadsLeftOut;
};

// The downloads come oldest first by their transfer time (ReadArchive's order): the newest gives
// a dive's entry and profile, and the earliest of equal computer clocks its date.
DiveHistory MakeDiveHistory(const std::vector<HistoryDownload>& downloads);

}  // namespace yaro
