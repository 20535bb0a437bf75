// Where the page's image comes from besides the line, as convert takes it: an image file (as
// --dump writes it, or an archived .bin), a UDDF file's memory dump, and the transfer time an
// archive's name tells.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "image/local_date_time.h"
#include "image/memory_image.h"

namespace yaro {

// The image in a file's bytes, exactly 2051 of them. Throws YaroError as convert refuses another
// size: "Die Datei NAME ist kein Speicherabbild: N statt 2051 Bytes".
MemoryImage ImageOfFileBytes(std::span<const std::uint8_t> bytes, const std::string& fileName);

// The transfer time of a download the archive names, "2026-12-22_10-15-00.bin" (or "…_2.bin");
// none for a name of another form.
std::optional<LocalDateTime> TransferTimeOfName(std::string_view fileName);

// The moment of the fields the page gives, with its day of the week, as --transfer-time takes
// "JJJJ-MM-TT HH:MM:SS"; none when they name no real moment.
std::optional<LocalDateTime> TransferTimeOf(int year, int month, int day, int hour, int minute,
                                            int second);

}  // namespace yaro
