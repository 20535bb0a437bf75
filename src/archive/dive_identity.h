// What makes a dive the same dive in every download that holds it: the computer's serial number
// and the entry's start stamp. Neither depends on the PC's clock.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "image/logbook_entry.h"
#include "image/memory_image.h"
#include "image/unpacked_logbook.h"

namespace yaro {

struct DiveIdentity {
  std::array<std::uint8_t, 3> serialNumber{};  // most significant first, as SerialNumber
  std::uint32_t startStamp = 0;                // entry bytes 7 to 10, half-second ticks

  friend bool operator==(const DiveIdentity&, const DiveIdentity&) = default;
};

// A merge the diver made: the later dive appended to the earlier one.
struct RememberedMerge {
  DiveIdentity earlier;
  DiveIdentity later;

  friend bool operator==(const RememberedMerge&, const RememberedMerge&) = default;
};

DiveIdentity DiveIdentityOf(const MemoryImage& image, const LogbookEntry& entry);

// The merge of dive newerDive into the one before it, as the list numbers them now; taken before
// the merge is made, which moves the dives behind it. The merged dive keeps the earlier one's
// start, and so its identity.
RememberedMerge MergeToRemember(const MemoryImage& image, const UnpackedLogbook& logbook,
                                int newerDive);

// The serial number as the panel shows it, without blanks: "034721".
std::string SerialNumberName(const std::array<std::uint8_t, 3>& serialNumber);

// "034721:123456789": the serial number's six digits, a colon, the stamp in decimal.
std::string IdentityText(const DiveIdentity& identity);

// The identity of such a text; none for anything else (a blank, a leading zero, beyond 32 bits).
std::optional<DiveIdentity> ReadIdentityText(std::string_view text);

}  // namespace yaro
