#include "desktop/dive_list_front_end.h"

#include <algorithm>

#include "archive/new_dives.h"
#include "archive/remembered_merges.h"
#include "divelist/dive_list.h"
#include "regional/regional_settings.h"
#include "regional/translated_text.h"
#include "window_system/window_placement.h"

namespace yaro {

namespace {

int CountOf(const std::vector<bool>& newDives) {
  return static_cast<int>(std::count(newDives.begin(), newDives.end(), true));
}

}  // namespace

DiveListFrontEnd::DiveListFrontEnd(DiveListDialog& dialog) : dialog_(dialog) {
  // From the event loop, once the dialog is gone from the screen.
  connect(&dialog_, &QDialog::finished, this, &DiveListFrontEnd::OnAnswered, Qt::QueuedConnection);
  connect(&dialog_, &DiveListDialog::merged, this, [this] {
    if (receivedNew_) {
      emit newDivesCounted(CountOf(NewDivesOfTheListShown()));
    }
  });
}

void DiveListFrontEnd::Start(const MemoryImage& image, const LocalDateTime& transferTime,
                             const TransferFiles& files, const std::vector<RememberedMerge>& merges,
                             const std::optional<std::vector<bool>>& newDives) {
  files_ = files;
  receivedNew_ = newDives;
  if (const auto outcome = TransferUpToTheList(image, transferTime, files_, sink_, transfer_)) {
    emit ended(*outcome);
    return;
  }
  // Named before the remembered merges, which change the list.
  received_ = DiveIdentitiesOf(transfer_.image, transfer_.logbook);
  ApplyRememberedMerges(transfer_, merges);
  dialog_.ShowTransfer(transfer_);
  dialog_.setWindowTitle(tr(kNewLogbookCaption));
  dialog_.BlankLogbookSerial();
  if (receivedNew_) {
    emit newDivesCounted(CountOf(NewDivesOfTheListShown()));
  }
  PlaceForShowing(dialog_);
  dialog_.open();
}

std::vector<bool> DiveListFrontEnd::NewDivesOfTheListShown() const {
  const UnpackedTransfer& shown = dialog_.Transfer();
  return NewDivesOfTheList(received_, *receivedNew_, DiveIdentitiesOf(shown.image, shown.logbook));
}

TransferFiles DiveListFrontEnd::FilesToWrite() const {
  if (!receivedNew_) {
    return files_;
  }
  const std::vector<bool> newDives = NewDivesOfTheListShown();
  if (CountOf(newDives) == 0) {
    return {};
  }
  return {files_.logbook, files_.uddf, newDives};
}

void DiveListFrontEnd::OnAnswered(int result) {
  transfer_.logbook = dialog_.Transfer().logbook;
  const DiveListResult answer =
      result == QDialog::Accepted ? DiveListResult::Accepted : DiveListResult::Cancelled;
  TransferOutcome outcome;
  try {
    outcome = TransferAfterTheList(transfer_, FilesToWrite(), answer, sink_);
  } catch (const std::exception& error) {
    emit failed(TranslatedError(error));
    return;
  }
  emit ended(outcome);
}

}  // namespace yaro
