// The whole logbook's lines, as both programs list them.
#pragma once

#include <string>
#include <vector>

#include "archive/dive_history.h"

namespace yaro {

// One line for each dive, oldest first, the computer's serial number behind the dive list's line.
std::vector<std::string> HistoryLines(const DiveHistory& history,
                                      const std::string& decimalSeparator);

}  // namespace yaro
