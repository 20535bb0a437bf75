/*
 * Encodes a decoded transfer as the bytes of a logbook file. Header and records start as copies of
 * fixed templates, and the encoders overwrite the fields they know, so the other bytes keep the
 * template's values. LogbookFileBytes joins the parts in the order of the transfer's dives. A
 * value that does not fit its record field ends the whole encoding with an exception, so no
 * partial file is returned.
 */
#include "export/logbook_file.h"

#include <algorithm>
#include <string>

#include "decoding/decoding_error.h"
#include "decoding/entry_decoders.h"
#include "export/logbook_format.h"
#include "image/logbook_entry.h"

namespace yaro {

namespace {

constexpr std::size_t kFlagsInProfile = profile::kFirstSampleSecondByte;

bool IsNitroxModel(std::uint8_t model) {
  return model == kModelAirXNitrox || model == kModelProNitrox;
}

bool IsSampledFlagsByte(std::uint8_t byte) {
  return byte == 0x40 || byte == 0x60;
}

// Writes the low byte first: 300 becomes 44 and 1. The dive number k serves only the error.
void Put16(ExportRecordBytes& record, std::size_t offset, long value, int k) {
  if (value < 0 || value > 0xFFFF) {
    throw EntryError(
        k, CoreText(
               MarkedText("yaro::CoreTexts",
                          "Wert %1 passt nicht in das Feld an Position %2 des Logbuch-Datensatzes"),
               {std::to_string(value), std::to_string(offset)}));
  }
  record[offset] = static_cast<std::uint8_t>(value % 256);
  record[offset + 1] = static_cast<std::uint8_t>(value / 256);
}

void PutByte(ExportRecordBytes& record, std::size_t offset, std::int64_t value, int k) {
  if (value < 0 || value > 255) {
    throw EntryError(k,
                     CoreText(MarkedText("yaro::CoreTexts",
                                         "Wert %1 passt nicht in Byte %2 des Logbuch-Datensatzes"),
                              {std::to_string(value), std::to_string(offset)}));
  }
  record[offset] = static_cast<std::uint8_t>(value);
}

}  // namespace

ExportHeaderBytes EncodeHeader(const ComputerData& computer, int diveCount) {
  ExportHeaderBytes bytes = kExportHeaderTemplate;
  bytes[header::kDiveCount] = static_cast<std::uint8_t>(diveCount % 256);
  bytes[header::kDiveCount + 1] = static_cast<std::uint8_t>(diveCount / 256);
  std::copy(computer.serialNumber.begin(), computer.serialNumber.end(),
            bytes.begin() + header::kSerialNumber);
  return bytes;
}

ExportRecordBytes EncodeRecord(const Dive& dive, std::uint8_t model) {
  ExportRecordBytes record = kExportRecordTemplate;
  const int k = dive.number;
  // Without a profile the byte count stays at the template's 0, which matches the file, as no
  // profile bytes follow the record.
  if (dive.profile) {
    Put16(record, record::kProfileByteCount, static_cast<long>(dive.profile->bytes.size()), k);
  }
  record[record::kModelByte] = model;
  record[record::kAirByteZero] = dive.airByteZero ? 1 : 0;
  // For other models, and for dives without a profile, both profile flags keep the template's 0.
  if (dive.profile && IsNitroxModel(model)) {
    const std::optional<std::uint8_t> flags = dive.profile->firstSampleFlagsByte;
    // The flags come from the decoded dive and not from the profile's bytes, which may be too
    // short to hold them. If they are missing, the error names the place where they would lie,
    // counted from the byte after the marker.
    if (!flags) {
      throw ProfilePositionError(dive.profile->markerPosition + 1 +
                                 static_cast<int>(kFlagsInProfile));
    }
    record[record::kProfileFlag1] = 1;
    // The second flag marks a first sample whose flags are neither 0x40 nor 0x60.
    record[record::kProfileFlag2] = IsSampledFlagsByte(*flags) ? 0 : 1;
  }
  record[record::kEntryFlags] = dive.entryFlags;
  record[record::kEntryKind] = static_cast<std::uint8_t>(dive.entryKind);
  Put16(record, record::kDiveTime, dive.diveTimeMinutes, k);
  Put16(record, record::kDepth, dive.depthCentimetres, k);
  // A missing interval is written as 0x7FFF, the bytes FF 7F that the template holds there too;
  // the same goes for the air used.
  Put16(record, record::kSurfaceInterval, dive.surfaceIntervalMinutes.value_or(kNoValue), k);
  Put16(record, record::kAirUsed, dive.airUsedHundredthsBar.value_or(kNoValue), k);
  // The day number takes three bytes, lowest at the lowest offset: 9000 = 35 * 256 + 40 gives 40,
  // 35, 0. A number beyond 24 bits fails here, at the highest byte.
  PutByte(record, record::kDayNumber + 2, dive.dayNumber / 65536, k);
  PutByte(record, record::kDayNumber + 1, (dive.dayNumber / 256) % 256, k);
  PutByte(record, record::kDayNumber, dive.dayNumber % 256, k);
  PutByte(record, record::kStartMinute + 1, dive.startMinute / 256, k);
  PutByte(record, record::kStartMinute, dive.startMinute % 256, k);
  Put16(record, record::kColdestWater, dive.coldestWaterHundredthsCelsius, k);
  Put16(record, record::kDiveNumber, dive.number, k);
  return record;
}

std::vector<std::uint8_t> EncodeProfile(const DiveProfile& profile, std::uint8_t model) {
  std::vector<std::uint8_t> bytes = profile.bytes;
  // A profile too short to hold the flags is written as it is.
  if (IsNitroxModel(model) && bytes.size() > kFlagsInProfile &&
      IsSampledFlagsByte(bytes[kFlagsInProfile])) {
    bytes[kFlagsInProfile] = 0x40;
  }
  return bytes;
}

std::vector<std::uint8_t> LogbookFileBytes(const DecodedTransfer& transfer) {
  const std::uint8_t model = transfer.computer.model;
  std::vector<std::uint8_t> file;
  const ExportHeaderBytes header =
      EncodeHeader(transfer.computer, static_cast<int>(transfer.dives.size()));
  file.insert(file.end(), header.begin(), header.end());
  for (const Dive& dive : transfer.dives) {
    const ExportRecordBytes record = EncodeRecord(dive, model);
    file.insert(file.end(), record.begin(), record.end());
    if (dive.profile) {
      // EncodeProfile changes a byte at most and never the length, so the byte count already
      // written in the record still holds.
      const std::vector<std::uint8_t> profile = EncodeProfile(*dive.profile, model);
      file.insert(file.end(), profile.begin(), profile.end());
    }
  }
  return file;
}

}  // namespace yaro
