#include "decoding/entry_decoders.h"

#include <cstdio>
#include <string>

#include "transfer/errors.h"
#include "transfer/logbook_entry.h"

namespace yaro {

namespace {

constexpr std::uint8_t kModelAladinAir = 28;
constexpr std::uint8_t kModelAirXNitrox = 0xF4;
constexpr std::uint8_t kModelProNitrox = 0xFF;
constexpr int kDeepRaw = 8;  // raw * 0.15625 m > 1.2 m

std::string Hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

std::string EntryText(int k) {
  return "Logbuch-Eintrag " + std::to_string(k) + ": ";
}

void PutRecord16(SharedState& state, std::size_t offset, long value, int k) {
  if (value < 0 || value > 0xFFFF) {
    throw DecodingError(EntryText(k) + "Wert " + std::to_string(value) +
                        " passt nicht in das Feld an Position " + std::to_string(offset) +
                        " des Logbuch-Datensatzes");
  }
  state.ExportRecord[offset] = static_cast<std::uint8_t>(value % 256);
  state.ExportRecord[offset + 1] = static_cast<std::uint8_t>(value / 256);
}

// The device stores the interval as two decimal digits per byte.
int BcdValue(std::uint8_t byte, int k, const char* what) {
  const int high = byte >> 4;
  const int low = byte & 0x0F;
  if (high > 9 || low > 9) {
    throw DecodingError(EntryText(k) + what + " " + Hex(byte) + " ist keine gültige BCD-Zahl");
  }
  return 10 * high + low;
}

std::uint8_t ProfileByteAt(const SharedState& state, int position) {
  if (!OneBasedArray<std::uint8_t, kProfileBufferSize>::Contains(position)) {
    throw DecodingError("Profilposition " + std::to_string(position) +
                        " liegt außerhalb des Profilspeichers (1 bis " +
                        std::to_string(kProfileBufferSize) + ")");
  }
  return state.ProfileBuffer[position];
}

int SampleRaw(const SharedState& state, int position) {
  return 4 * ProfileByteAt(state, position) + (ProfileByteAt(state, position + 1) >> 6);
}

}  // namespace

const std::array<std::uint8_t, 256> Model28Table = [] {
  std::array<std::uint8_t, 256> table{};
  for (int k = 0; k <= 185; ++k) {
    table[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((11 * k + 4) / 8);
  }
  table[59] = 82;  // the device's table has 82 here, not 81
  return table;
}();

std::uint8_t ModelByte(const SharedState& state) {
  return state.ImageBuffer[kModelByte];
}

std::uint16_t RecordField16(const SharedState& state, std::size_t offset) {
  return ReadLittleEndian16(&state.ExportRecord[offset]);
}

void DecodeProfileFlags(SharedState& state, int k, int i, std::uint8_t hasProfile) {
  const std::uint8_t model = ModelByte(state);
  state.ExportRecord[record::kModelByte] = model;
  state.ExportRecord[record::kByte6Absent] = state.LogbookTable[k][entry::kAirUsed] == 0 ? 1 : 0;
  if (hasProfile == 1 && (model == kModelAirXNitrox || model == kModelProNitrox)) {
    const int position = state.ProfileStart[i] + 1 + profile::kFirstSampleSecondByte;
    const std::uint8_t s = ProfileByteAt(state, position);
    if (s == 0x40 || s == 0x60) {
      state.ProfileBuffer[position] = 0x40;
      state.ExportRecord[record::kProfileFlag1] = 1;
      state.ExportRecord[record::kProfileFlag2] = 0;
    } else {
      state.ExportRecord[record::kProfileFlag1] = 1;
      state.ExportRecord[record::kProfileFlag2] = 1;
    }
  }
}

void DecodeEntryFlags(SharedState& state, int k) {
  state.ExportRecord[record::kEntryFlags] = state.LogbookTable[k][entry::kFlags];
  state.ExportRecord[record::kEntryFlags + 1] = 0;
}

void DecodeEntryKind(SharedState& state, int k) {
  const std::uint8_t flags = state.LogbookTable[k][entry::kFlags];
  state.ExportRecord[record::kEntryKind] = (flags & entry::kKind3Bit)   ? 3
                                           : (flags & entry::kKind2Bit) ? 2
                                                                        : 1;
}

void DecodeDiveTime(SharedState& state, int k) {
  const LogbookEntry& e = state.LogbookTable[k];
  // The digits are not tested: the device never stores a bad one here.
  long t = 10 * (e[entry::kDiveTime] / 16) + e[entry::kDiveTime] % 16;
  if (e[entry::kFlags] & entry::kHundredMinutesBit) {
    t += 100;
  }
  // With a single stored profile the device keeps the newest dive's time in the profile only.
  if (state.ProfileCount == 1 && t < 100 && k == state.DiveCount) {
    CountProfileMinutes(state);
    t = state.ProfileMinutes;
  }
  PutRecord16(state, record::kDiveTime, t, k);
}

void CountProfileMinutes(SharedState& state) {
  state.ProfileMinutes = 0;
  int p = state.ProfileStart[1] + profile::kFirstSampleFromMarker;
  int n = 0;
  bool allDeep = true;
  do {
    if (SampleRaw(state, p) < kDeepRaw) {
      allDeep = false;
    }
    p += profile::kSampleSize;
    n += profile::kSampleSize;
    if (n == profile::kSampleSize * profile::kSamplesPerGroup) {
      if (allDeep) {
        ++state.ProfileMinutes;
      }
      p += profile::kGroupTail;
      n = 0;
      allDeep = true;
    }
  } while (p < state.ProfileEnd[1]);
}

void DecodeDepth(SharedState& state, int k) {
  const LogbookEntry& e = state.LogbookTable[k];
  const long d = 256 * e[entry::kDepthHigh] + e[entry::kDepthLow];
  PutRecord16(state, record::kDepth, d * 125 / 512, k);
}

void DecodeSurfaceInterval(SharedState& state, int k) {
  const LogbookEntry& e = state.LogbookTable[k];
  if (e[entry::kFlags] & entry::kHasIntervalBit) {
    const int hours = BcdValue(e[entry::kIntervalHours], k, "Stunden der Oberflächenpause");
    const int minutes = BcdValue(e[entry::kIntervalMinutes], k, "Minuten der Oberflächenpause");
    PutRecord16(state, record::kSurfaceInterval, hours * 60 + minutes, k);
  } else {
    PutRecord16(state, record::kSurfaceInterval, kNoValue, k);
  }
}

void DecodeByte6Value(SharedState& state, int k) {
  std::uint8_t b = state.LogbookTable[k][entry::kAirUsed];
  if (ModelByte(state) == kModelAladinAir) {
    b = Model28Table[b];
  }
  const long v = b * 100L;
  PutRecord16(state, record::kByte6Value, v != 0 ? v : kNoValue, k);
}

void DecodeByte11Value(SharedState& state, int k) {
  PutRecord16(state, record::kByte11Value, state.LogbookTable[k][entry::kColdestWater] * 25L, k);
}

void EncodeDiveNumber(SharedState& state, int n) {
  PutRecord16(state, record::kDiveNumber, n, n);
}

}  // namespace yaro
