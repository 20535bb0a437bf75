// Decoders that fill the bytes of ExportRecord from logbook entry k (1 to 37).
#pragma once

#include <array>
#include <cstdint>

#include "transfer/shared_state.h"

namespace yaro {

// Entry k is 11k/8 rounded half up for k up to 185, with 59 -> 82; entries 186 to 255 are 0.
extern const std::array<std::uint8_t, 256> Model28Table;

std::uint8_t ModelByte(const SharedState& state);

void DecodeProfileFlags(SharedState& state, int k, int i, std::uint8_t hasProfile);
void DecodeEntryFlags(SharedState& state, int k);
void DecodeEntryKind(SharedState& state, int k);
void DecodeDiveTime(SharedState& state, int k);
void DecodeDepth(SharedState& state, int k);
void DecodeSurfaceInterval(SharedState& state, int k);
void DecodeByte6Value(SharedState& state, int k);
void DecodeByte11Value(SharedState& state, int k);
void EncodeDiveNumber(SharedState& state, int n);
void CountProfileMinutes(SharedState& state);

// 16-bit little-endian record fields as the decoders wrote them.
std::uint16_t RecordField16(const SharedState& state, std::size_t offset);

}  // namespace yaro
