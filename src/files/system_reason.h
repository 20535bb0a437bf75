// The reason the system gives for a failed call, as it goes after the colon of a German message.
#pragma once

#include <string>

#include "texts/core_text.h"

namespace yaro {

// A short German sentence without a full stop for the errno values a file, a pipe or a device
// commonly fails with ("Der Datenträger ist voll"); for the rare rest, one that names the number.
CoreText SystemReasonText(int error);

// The same in German.
std::string SystemReason(int error);

}  // namespace yaro
