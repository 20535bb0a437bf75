// What a UDDF file of the diver's whole logbook is made of: one dive computer for each device in
// the history, each with its own dives, and the image of every download the dives and their dates
// come from.
#pragma once

#include <string>
#include <vector>

#include "archive/dive_history.h"
#include "export/uddf_input.h"

namespace yaro {

// The history's dives by device, the devices in the order of their serial numbers, each named by
// the model of its newest download that gave an entry; one memory dump for each download that
// gave an entry, a profile or a date, oldest first, linked to its device. The file states the
// newest such download's transfer time as its own. The downloads are those the history was made
// from. A history without dives gives an input without dives and without dumps.
UddfInput HistoryUddfInput(const DiveHistory& history,
                           const std::vector<HistoryDownload>& downloads,
                           const std::string& programVersion);

}  // namespace yaro
