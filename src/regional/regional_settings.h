// What the user's regional settings say about numbers.
#pragma once

#include <string>

namespace yaro {

// The decimal separator of the system locale, in UTF-8.
std::string RegionalDecimalSeparator();

}  // namespace yaro
