#include "export/logbook_writer.h"

#include "export/logbook_file.h"
#include "platform/atomic_file.h"

namespace yaro {

void WriteAcceptedLogbook(SharedState& state) {
  const std::vector<std::uint8_t> bytes = LogbookFileBytes(state);
  try {
    WriteFileAtomically(state.LogFilePath, bytes, ExistingFile::Keep);
  } catch (const FileCreateError&) {
    state.FileError = true;
  }
}

}  // namespace yaro
