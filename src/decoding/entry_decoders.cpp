/*
 * Turns the entries and profiles of an unpacked logbook into Dive values. DecodeDives calls
 * DecodeDive for each dive, which collects the fields from the small decoders and adds the
 * profile. Dives, profiles and buffer positions count from 1, and a 0 from ProfileOfDive means no
 * profile. Bad digits, lengths and positions end the decoding with a DecodingError, so a caller
 * gets all dives or none.
 */
#include "decoding/entry_decoders.h"
#include "decoding/decoding_error.h"

#include <cstdio>
#include <string>

#include "decoding/device_clock.h"
#include "image/logbook_entry.h"
#include "image/unpack.h"

namespace yaro {

namespace {

// 8 steps are 1.25 m, while 7 are only 1.09 m, so a raw value of at least 8 is deeper than the
// limit.
constexpr int kDeepRaw = 8;  // raw * 0.15625 m > 1.2 m

std::string Hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

// The device stores the interval as two decimal digits per byte.
int BcdValue(std::uint8_t byte, int k, const CoreText& what) {
  const int high = byte >> 4;
  const int low = byte & 0x0F;
  // 0x59 gives 59; without this test 0x5A would pass as 5 * 10 + 10 = 60.
  if (high > 9 || low > 9) {
    throw EntryError(k, CoreText(MarkedText("yaro::CoreTexts", "%1 %2 ist keine gültige BCD-Zahl"),
                                 {what, Hex(byte)}));
  }
  return 10 * high + low;
}

bool InProfileBuffer(int position) {
  return OneBasedArray<std::uint8_t, kProfileBufferSize>::Contains(position);
}

// Positions are computed from the profile tables of the logbook, so each one is checked before it
// is read.
std::uint8_t ProfileByteAt(const UnpackedLogbook& logbook, int position) {
  if (!InProfileBuffer(position)) {
    throw ProfilePositionError(position);
  }
  return logbook.profileBuffer[position];
}

// Both bytes are checked, so a sample that begins on the last position of the buffer throws too.
int SampleRaw(const UnpackedLogbook& logbook, int position) {
  return DepthSteps(ProfileByteAt(logbook, position), ProfileByteAt(logbook, position + 1));
}

}  // namespace

const std::array<std::uint8_t, 256> Model28Table = [] {
  std::array<std::uint8_t, 256> table{};
  for (int k = 0; k <= 185; ++k) {
    // Adding 4 before the division rounds half up: k = 4 gives 48 / 8 = 6 for 5.5. The loop ends
    // at 185, which gives 254; 186 would give 256 and no longer fit a byte.
    table[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((11 * k + 4) / 8);
  }
  table[59] = 82;  // the device's table has 82 here, not 81
  return table;
}();

std::uint8_t ModelByte(const MemoryImage& image) {
  return image[kModelByte];
}

DecodingError ProfilePositionError(int position) {
  return DecodingError(
      CoreText(MarkedText("yaro::CoreTexts",
                          "Profilposition %1 liegt außerhalb des Profilspeichers (1 bis %2)"),
               {std::to_string(position), std::to_string(kProfileBufferSize)}));
}

int DecodeEntryKind(const LogbookEntry& e) {
  const std::uint8_t flags = e[entry::kFlags];
  // Kind 3 wins when both bits are set; with neither bit the kind is 1.
  return (flags & entry::kKind3Bit) ? 3 : (flags & entry::kKind2Bit) ? 2 : 1;
}

int DecodeDiveTime(const UnpackedLogbook& logbook, int k) {
  const LogbookEntry& e = logbook.logbookTable[k];
  // The digits are not tested: the device never stores a bad one here.
  int t = 10 * (e[entry::kDiveTime] / 16) + e[entry::kDiveTime] % 16;
  // The byte alone reaches 99 minutes: 0x25 gives 25, and 125 with this bit.
  if (e[entry::kFlags] & entry::kHundredMinutesBit) {
    t += 100;
  }
  // With a single stored profile the device keeps the newest dive's time in the profile only.
  if (logbook.profileCount == 1 && t < 100 && k == logbook.diveCount) {
    // A time of 100 minutes or more is kept from the entry, even for the newest dive with the only
    // profile.
    t = CountProfileMinutes(logbook);
  }
  return t;
}

// Walks profile 1 group by group and counts a minute for each complete group without a shallow
// sample. Here p is the buffer position and n the sample bytes read in the current group. A group
// cut short by the end of the profile adds nothing, however deep its samples are.
int CountProfileMinutes(const UnpackedLogbook& logbook) {
  int minutes = 0;
  int p = logbook.profileStart[1] + profile::kFirstSampleFromMarker;
  int n = 0;
  bool allDeep = true;
  // The first sample is read even when the profile is shorter.
  do {
    if (SampleRaw(logbook, p) < kDeepRaw) {
      allDeep = false;
    }
    p += profile::kSampleSize;
    n += profile::kSampleSize;
    if (n == profile::kSampleSize * profile::kSamplesPerGroup) {
      if (allDeep) {
        ++minutes;
      }
      // The bytes between the last sample of a group and the next group are no samples and must be
      // skipped, or every later sample would be read out of step.
      p += profile::kGroupTail;
      n = 0;
      allDeep = true;
    }
  } while (p < logbook.profileEnd[1]);
  return minutes;
}

int DecodeDepth(const LogbookEntry& e) {
  const int d = 256 * e[entry::kDepthHigh] + e[entry::kDepthLow];
  // Multiplied before dividing to keep the precision, then cut to whole centimetres: 4096 gives
  // 512000 / 512 = 1000. The largest raw value, 65535, gives 15999, and its product still fits an
  // int.
  return d * 125 / 512;
}

std::optional<int> DecodeSurfaceInterval(const LogbookEntry& e, int k) {
  // Without the bit the two interval bytes are not looked at, so bad digits in them raise no
  // error.
  if (!(e[entry::kFlags] & entry::kHasIntervalBit)) {
    return std::nullopt;
  }
  const int hours =
      BcdValue(e[entry::kIntervalHours], k,
               CoreText(MarkedText("yaro::CoreTexts", "Stunden der Oberflächenpause")));
  const int minutes =
      BcdValue(e[entry::kIntervalMinutes], k,
               CoreText(MarkedText("yaro::CoreTexts", "Minuten der Oberflächenpause")));
  // Only the digits are checked, not the range: minutes of 0x75 count as 75.
  return hours * 60 + minutes;
}

std::optional<int> DecodeAirUsed(const LogbookEntry& e, std::uint8_t model) {
  std::uint8_t b = e[entry::kAirUsed];
  // The conversion comes before the zero test, because the table turns 186 to 255 into 0, which
  // then means no value. A byte of 40 becomes 444 / 8 = 55 and gives 5500; for other models it
  // gives 4000.
  if (model == kModelAladinAir) {
    b = Model28Table[b];
  }
  if (b == 0) {
    return std::nullopt;
  }
  return b * 100;
}

int DecodeColdestWater(const LogbookEntry& e) {
  // One step is a quarter of a degree: 40 gives 1000, which is 10.00 degrees.
  return e[entry::kColdestWater] * 25;
}

std::optional<DiveProfile> DecodeProfile(const UnpackedLogbook& logbook, int n) {
  const int i = ProfileOfDive(logbook, n);
  if (i == 0) {
    return std::nullopt;
  }
  const int start = logbook.profileStart[i];
  const int end = logbook.profileEnd[i];
  // Neither the marker at start nor the position end belongs to the profile: 100 and 120 give 19
  // bytes, 101 to 119. An end right behind the marker gives a profile with no bytes, which differs
  // from no profile; an end at or before the marker gives a negative count.
  const int count = end - start - 1;
  if (count < 0 || count > 0xFFFF) {  // the record's 16-bit byte count
    throw DecodingError(
        CoreText(MarkedText("yaro::CoreTexts", "Tauchgang %1: ungültige Profillänge %2"),
                 {std::to_string(n), std::to_string(count)}));
  }
  DiveProfile profile;
  profile.markerPosition = start;
  for (int position = start + 1; position <= end - 1; ++position) {
    // The length test above does not bound the position, so each one is tested; the message names
    // the profile, not the dive.
    if (!InProfileBuffer(position)) {
      throw DecodingError(
          CoreText(MarkedText("yaro::CoreTexts",
                              "Profil %1: Position %2 liegt außerhalb des Profilspeichers"),
                   {std::to_string(i), std::to_string(position)}));
    }
    profile.bytes.push_back(logbook.profileBuffer[position]);
  }
  // The byte behind the marker has index 0, hence the 1. Unlike in the loop, a position outside
  // the buffer is no error here and leaves the value empty.
  const int flagsPosition = start + 1 + profile::kFirstSampleSecondByte;
  if (InProfileBuffer(flagsPosition)) {
    profile.firstSampleFlagsByte = logbook.profileBuffer[flagsPosition];
  }
  return profile;
}

Dive DecodeDive(const UnpackedLogbook& logbook, std::int64_t clockOffset, std::uint8_t model,
                int n) {
  const LogbookEntry& e = logbook.logbookTable[n];
  Dive dive;
  dive.number = n;
  const DiveDateTime start = DecodeDiveDateTime(e, clockOffset, n);
  dive.dayNumber = start.dayNumber;
  dive.startMinute = start.startMinute;
  dive.depthCentimetres = DecodeDepth(e);
  dive.diveTimeMinutes = DecodeDiveTime(logbook, n);
  dive.surfaceIntervalMinutes = DecodeSurfaceInterval(e, n);
  dive.coldestWaterHundredthsCelsius = DecodeColdestWater(e);
  dive.airUsedHundredthsBar = DecodeAirUsed(e, model);
  // Taken from the unconverted byte: 200 on model 28 gives no air value, yet this stays false.
  dive.airByteZero = e[entry::kAirUsed] == 0;
  dive.entryKind = DecodeEntryKind(e);
  dive.entryFlags = e[entry::kFlags];
  // Comes last, so a faulty field of the entry is reported before a bad profile length.
  dive.profile = DecodeProfile(logbook, n);
  return dive;
}

// Newest first, as the list shows them: a faulty entry is named by the first line that shows it.
std::vector<Dive> DecodeDives(const UnpackedLogbook& logbook, std::int64_t clockOffset,
                              std::uint8_t model) {
  // Sized in advance so that dive n can go to slot n - 1 while the loop runs backwards; with no
  // dives the result is empty.
  std::vector<Dive> dives(static_cast<std::size_t>(logbook.diveCount));
  for (int n = logbook.diveCount; n >= 1; --n) {
    dives[static_cast<std::size_t>(n - 1)] = DecodeDive(logbook, clockOffset, model, n);
  }
  return dives;
}

}  // namespace yaro
