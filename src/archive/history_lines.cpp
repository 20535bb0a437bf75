#include "archive/history_lines.h"

#include <algorithm>
#include <string_view>

#include "archive/dive_identity.h"
#include "divelist/dive_list.h"

namespace yaro {

std::vector<std::string> HistoryLines(const DiveHistory& history,
                                      const std::string& decimalSeparator) {
  std::vector<std::string> lines;
  lines.reserve(history.dives.size());
  for (const HistoryDive& dive : history.dives) {
    // Padded to the header's width, so that the serial numbers stand in one column below
    // "Gerät" whether or not a dive has an interval.
    std::string line = FormatDiveLine(dive.dive, decimalSeparator);
    line.resize(std::max(line.size(), std::string_view(kDiveListHeader.German()).size()), ' ');
    lines.push_back(line + "  " + SerialNumberName(dive.identity.serialNumber));
  }
  return lines;
}

}  // namespace yaro
