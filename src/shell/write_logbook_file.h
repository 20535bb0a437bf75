// The logbook writer as the user sees it: the dives in the computer info window for
// confirmation and merging, then, on OK, the new logbook file.
#pragma once

#include "shell/computer_info_window.h"
#include "transfer/shared_state.h"

namespace yaro {

inline constexpr const char* kNewLogbookCaption = "Neues Logbuch erstellen";

// Sets ImageError when the user cancels (nothing is written) and FileError when the file cannot
// be created. Throws FileExistsError when a file has appeared at LogFilePath meanwhile, and the
// errors of decoding and writing.
void WriteLogbookFile(SharedState& state, TForm4& form4);

}  // namespace yaro
