#include "export/logbook_file.h"

#include <string>

#include "decoding/device_clock.h"
#include "decoding/entry_decoders.h"
#include "transfer/errors.h"
#include "transfer/unpack.h"

namespace yaro {

namespace {

void FillHeader(SharedState& state) {
  state.ExportHeader[header::kDiveCount] = static_cast<std::uint8_t>(state.DiveCount % 256);
  state.ExportHeader[header::kDiveCount + 1] = static_cast<std::uint8_t>(state.DiveCount / 256);
  state.ExportHeader[header::kSerial2033] = state.ImageBuffer[kSerialNumberFirst];
  state.ExportHeader[header::kSerial2034] = state.ImageBuffer[kSerialNumberFirst + 1];
  state.ExportHeader[header::kSerial2035] = state.ImageBuffer[kSerialNumberFirst + 2];
}

// The profile's bytes without its leading marker.
void AppendProfile(const SharedState& state, int i, std::vector<std::uint8_t>& file) {
  for (int position = state.ProfileStart[i] + 1; position <= state.ProfileEnd[i] - 1; ++position) {
    if (!OneBasedArray<std::uint8_t, kProfileBufferSize>::Contains(position)) {
      throw DecodingError("Profil " + std::to_string(i) + ": Position " + std::to_string(position) +
                          " liegt außerhalb des Profilspeichers");
    }
    file.push_back(state.ProfileBuffer[position]);
  }
}

void SetProfileByteCount(SharedState& state, int j, int i) {
  const int count = i == 0 ? 0 : state.ProfileEnd[i] - state.ProfileStart[i] - 1;
  if (count < 0 || count > 0xFFFF) {
    throw DecodingError("Tauchgang " + std::to_string(j) + ": ungültige Profillänge " +
                        std::to_string(count));
  }
  state.ExportRecord[record::kProfileByteCount] = static_cast<std::uint8_t>(count % 256);
  state.ExportRecord[record::kProfileByteCount + 1] = static_cast<std::uint8_t>(count / 256);
}

}  // namespace

std::vector<std::uint8_t> LogbookFileBytes(SharedState& state) {
  std::vector<std::uint8_t> file;
  FillHeader(state);
  state.HasProfile = 0;
  file.insert(file.end(), state.ExportHeader.begin(), state.ExportHeader.end());

  for (int j = 1; j <= state.DiveCount; ++j) {
    const int i = ProfileOfDive(state, j);
    state.HasProfile = i != 0 ? 1 : 0;
    SetProfileByteCount(state, j, i);
    DecodeProfileFlags(state, j, i, state.HasProfile);
    DecodeEntryFlags(state, j);
    DecodeEntryKind(state, j);
    DecodeDiveTime(state, j);
    DecodeDepth(state, j);
    DecodeSurfaceInterval(state, j);
    DecodeByte6Value(state, j);
    DecodeDiveDateTime(state, j);
    DecodeByte11Value(state, j);
    EncodeDiveNumber(state, j);
    file.insert(file.end(), state.ExportRecord.begin(), state.ExportRecord.end());
    if (state.HasProfile == 1) {
      AppendProfile(state, i, file);
    }
  }
  return file;
}

}  // namespace yaro
