#include "shell/write_logbook_file.h"

#include "divelist/dive_list.h"
#include "export/logbook_writer.h"
#include "platform/modal_show.h"
#include "platform/process_messages.h"
#include "platform/regional_settings.h"

namespace yaro {

void WriteLogbookFile(SharedState& state, DiveListDialog& dialog) {
  state.SeparatorDive = 1;
  dialog.setWindowTitle(kNewLogbookCaption);
  dialog.FillDiveList(DiveListLines(state, RegionalDecimalSeparator()));
  dialog.BlankLogbookSerial();
  // The merges of the double-click run inside; the file is written from the tables they leave.
  if (ShowModal(dialog) == DiveListDialog::mrCancel) {
    state.ImageError = true;
    return;
  }
  // The window is gone from the screen before writing starts.
  ProcessMessages();
  WriteAcceptedLogbook(state);
}

}  // namespace yaro
