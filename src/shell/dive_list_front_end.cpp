/*
 * Runs a transfer in two halves with the open dialog between them. Start prepares the transfer and
 * returns with the list on the screen; the dialog's finished signal later leads to OnAnswered,
 * which writes or abandons the files and reports by ended or failed.
 */
#include "shell/dive_list_front_end.h"

#include "divelist/dive_list.h"
#include "regional/regional_settings.h"
#include "regional/translated_text.h"
#include "shell/remembered_merges.h"
#include "window_system/window_placement.h"

namespace yaro {

DiveListFrontEnd::DiveListFrontEnd(DiveListDialog& dialog) : dialog_(dialog) {
  // From the event loop, once the dialog is gone from the screen.
  connect(&dialog_, &QDialog::finished, this, &DiveListFrontEnd::OnAnswered, Qt::QueuedConnection);
}

void DiveListFrontEnd::Start(const MemoryImage& image, const LocalDateTime& transferTime,
                             const TransferFiles& files,
                             const std::vector<RememberedMerge>& merges) {
  // Kept as a member because OnAnswered needs it after Start has returned.
  files_ = files;
  if (const auto outcome = TransferUpToTheList(image, transferTime, files_, sink_, transfer_)) {
    emit ended(*outcome);
    return;
  }
  ApplyRememberedMerges(transfer_, merges);
  dialog_.ShowTransfer(transfer_);
  dialog_.setWindowTitle(tr(kNewLogbookCaption));
  dialog_.BlankLogbookSerial();
  PlaceForShowing(dialog_);
  dialog_.open();
}

void DiveListFrontEnd::OnAnswered(int result) {
  // The diver's merges were made in the dialog's transfer, so its logbook is taken over before the
  // files are written.
  transfer_.logbook = dialog_.Transfer().logbook;
  const DiveListResult answer =
      result == QDialog::Accepted ? DiveListResult::Accepted : DiveListResult::Cancelled;
  TransferOutcome outcome;
  try {
    outcome = TransferAfterTheList(transfer_, files_, answer, sink_);
  } catch (const std::exception& error) {
    emit failed(TranslatedError(error));
    return;
  }
  emit ended(outcome);
}

}  // namespace yaro
