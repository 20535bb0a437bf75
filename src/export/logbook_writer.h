#pragma once

#include "transfer/shared_state.h"

namespace yaro {

// Writes the logbook file of the accepted dives to LogFilePath, complete or not at all. Sets
// FileError when the file cannot be created. Throws FileExistsError when a file has appeared at
// the path meanwhile (it stays as it is), DecodingError for an entry the file cannot hold and
// FileAccessError when writing fails; nothing is left at the path after any of them.
void WriteAcceptedLogbook(SharedState& state);

}  // namespace yaro
