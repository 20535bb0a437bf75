// Pure decoders of logbook entry k (1 to 37) into the values of a Dive, and the whole dive.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "decoding/decoding_error.h"
#include "decoding/dive.h"
#include "image/memory_image.h"
#include "image/unpacked_logbook.h"

namespace yaro {

// Entry k is 11k/8 rounded half up for k up to 185, with 59 -> 82; entries 186 to 255 are 0.
extern const std::array<std::uint8_t, 256> Model28Table;

std::uint8_t ModelByte(const MemoryImage& image);

inline constexpr std::uint8_t kModelAladinAir = 28;
inline constexpr std::uint8_t kModelAirXNitrox = 0xF4;
inline constexpr std::uint8_t kModelProNitrox = 0xFF;

// The error for a profile position that lies outside profileBuffer.
DecodingError ProfilePositionError(int position);

int DecodeEntryKind(const LogbookEntry& entry);

// Minutes. The newest dive takes its time from the profile when it holds the only one.
int DecodeDiveTime(const UnpackedLogbook& logbook, int k);

// The minutes of profile 1 whose three samples all lie deeper than 1.2 m.
int CountProfileMinutes(const UnpackedLogbook& logbook);

int DecodeDepth(const LogbookEntry& entry);  // centimetres

// Minutes, none when the entry has no interval; k names the entry in the error of a bad digit.
std::optional<int> DecodeSurfaceInterval(const LogbookEntry& entry, int k);

// Hundredths of a bar, none for a zero.
std::optional<int> DecodeAirUsed(const LogbookEntry& entry, std::uint8_t model);

int DecodeColdestWater(const LogbookEntry& entry);  // hundredths of a degree Celsius

// The profile that ProfileOfDive pairs with dive n, none when it has none.
std::optional<DiveProfile> DecodeProfile(const UnpackedLogbook& logbook, int n);

// Dive n (1 to 37) from its entry, the clock offset (ComputeClockOffset), the model byte and its
// profile. The date is decoded first, then depth, dive time and interval, so that a faulty entry
// is named by the first of them.
Dive DecodeDive(const UnpackedLogbook& logbook, std::int64_t clockOffset, std::uint8_t model,
                int n);

// Dives 1 to diveCount, oldest first. They are decoded newest first, so that of two faulty
// entries the error names the one the dive list shows first.
std::vector<Dive> DecodeDives(const UnpackedLogbook& logbook, std::int64_t clockOffset,
                              std::uint8_t model);

}  // namespace yaro
