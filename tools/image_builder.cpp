/*
 * Fills a zeroed image area by area: sync bytes, profile ring, end pointer, logbook entries, then
 * the single fields and the checksum. The ring comes before the end pointer, which is computed
 * from the last byte written there.
 */
#include "image_builder.h"

#include <algorithm>
#include <stdexcept>

#include "big_endian.h"
#include "image/image_check.h"

namespace yaro::tools {

namespace {

// Returns the offset of the last byte written, 0 when there is no profile.
std::size_t WriteRing(Image& image, const ImageContent& content) {
  std::size_t offset = content.ringStart;
  std::size_t last = 0;
  auto put = [&](std::uint8_t byte) {
    last = offset;
    image[offset] = byte;
    offset = offset == kProfileRingLast ? kProfileRingFirst : offset + 1;
  };
  for (const auto& profile : content.profiles) {
    // Checked before the marker is put, since a marker byte inside the data would look like the
    // start of another profile.
    if (std::find(profile.begin(), profile.end(), kProfileMarker) != profile.end()) {
      throw std::logic_error("a profile byte would read as a marker");
    }
    put(kProfileMarker);
    for (std::uint8_t byte : profile) {
      put(byte);
    }
  }
  return last;
}

}  // namespace

Image BuildImage(const ImageContent& content) {
  Image image{};
  std::fill(image.begin(), image.begin() + kSyncBytesEnd, kSyncStored);

  const std::size_t last = WriteRing(image, content);
  // Without a profile last is 0 and the pointer becomes 4. It is stored in base 128: 1000 gives
  // low 104 and high 7.
  const int endPointer = last >= kProfileRingFirst + 4 ? static_cast<int>(last) - 4 : 4;
  image[kEndPointerLow] = static_cast<std::uint8_t>(endPointer % 128);
  image[kEndPointerHigh] = static_cast<std::uint8_t>(endPointer / 128);

  for (std::size_t k = 0; k < content.entries.size(); ++k) {
    std::copy(content.entries[k].begin(), content.entries[k].end(),
              image.begin() + static_cast<std::ptrdiff_t>(kLogbookAreaFirst + kEntrySize * k));
  }

  image[kModelByte] = content.model;
  std::copy(content.serialNumber.begin(), content.serialNumber.end(),
            image.begin() + kSerialNumberFirst);
  image[kBatteryByte] = content.battery;
  // High byte first: 3000 dives give 0x0B and 0xB8.
  image[kTotalDivesHigh] = static_cast<std::uint8_t>(content.totalDives >> 8);
  image[kTotalDivesLow] = static_cast<std::uint8_t>(content.totalDives & 0xFF);
  image[kProfileCounterByte] = content.profileCounter;
  SetDeviceClock(image, content.deviceClock);
  StampChecksum(image);
  return image;
}

// Writes the four clock bytes and leaves the checksum as it was.
void SetDeviceClock(Image& image, std::uint32_t clock) {
  WriteBigEndian32(clock, &image[kDeviceClockFirst]);
}

}  // namespace yaro::tools
