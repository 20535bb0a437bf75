#include "shell/dive_list_front_end.h"

#include "divelist/dive_list.h"
#include "platform/modal_show.h"
#include "platform/process_messages.h"
#include "platform/regional_settings.h"

namespace yaro {

DiveListResult DiveListFrontEnd::ShowDiveList(UnpackedTransfer& transfer) {
  dialog_.SetTransfer(transfer);
  dialog_.setWindowTitle(kNewLogbookCaption);
  dialog_.FillDiveList(DiveListLines(transfer, RegionalDecimalSeparator()));
  dialog_.BlankLogbookSerial();
  const bool accepted = ShowModal(dialog_) == QDialog::Accepted;
  transfer.logbook = dialog_.Transfer().logbook;
  if (!accepted) {
    return DiveListResult::Cancelled;
  }
  // The window is gone from the screen before writing starts.
  ProcessMessages();
  return DiveListResult::Accepted;
}

}  // namespace yaro
