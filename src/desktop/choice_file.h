// A yes/no choice of the desktop kept in a file of its own beside YARO.CFG, so that YARO.CFG keeps
// its three lines; one line, "1" or "0".
#pragma once

#include <string>

#include "settings/settings.h"

namespace yaro {

struct ChoiceFile {
  const char* name;
  // What a missing, unreadable or other file means: the choice is a convenience, never a reason
  // to stop the program. Only a first line of the other value turns it.
  bool whenUnclear;
};

// Whether the desktop writes a UDDF file beside each new logbook.
inline constexpr ChoiceFile kUddfChoice{"YARO-UDDF.CFG", false};
// Whether the desktop keeps every received image in the archive: on, since a download not kept
// may be lost for good.
inline constexpr ChoiceFile kArchiveChoice{"YARO-ARCHIV.CFG", true};
// Whether the desktop writes only the dives that no earlier archived download has written into a
// file: off, since a dive written twice is better than one left out.
inline constexpr ChoiceFile kOnlyNewChoice{"YARO-NEU.CFG", false};

// In the folder of SettingsFilePath, wherever that is.
std::string ChoiceFilePath(const Settings& settings, const ChoiceFile& choice);

bool ReadChoice(const Settings& settings, const ChoiceFile& choice);

// Replaces the file once the new one is complete. Throws FileAccessError.
void WriteChoice(const Settings& settings, const ChoiceFile& choice, bool on);

}  // namespace yaro
