// The logbook writer as the user sees it: the dives in the dive list dialog for
// confirmation and merging, then, on OK, the new logbook file.
#pragma once

#include "shell/dive_list_dialog.h"
#include "transfer/shared_state.h"

namespace yaro {

inline constexpr const char* kNewLogbookCaption = "Neues Logbuch erstellen";

// Sets ImageError when the user cancels (nothing is written) and FileError when the file cannot
// be created. Throws FileExistsError when a file has appeared at LogFilePath meanwhile, and the
// errors of decoding and writing.
void WriteLogbookFile(SharedState& state, DiveListDialog& dialog);

}  // namespace yaro
