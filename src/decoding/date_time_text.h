// The PC's local date and time as a text, "2026-12-25 16:01:31", as the command line takes a
// transfer time and the files we write and read back state one (UDDF puts a "T" between the date
// and the time).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "image/local_date_time.h"

namespace yaro {

// Whether the text has the shape "JJJJ-MM-TT HH:MM:SS", the separator between the date and the
// time as given.
bool HasDateTimeShape(std::string_view text, char separator);

// The moment the text names; none when it has another shape or names no real moment (a 31 April,
// an hour 24, a year before 1601).
std::optional<LocalDateTime> DateTimeOfText(std::string_view text, char separator);

// The text of a moment, to the second.
std::string TextOfDateTime(const LocalDateTime& time, char separator);

}  // namespace yaro
