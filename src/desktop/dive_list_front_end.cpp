/*
 * Runs one transfer in two halves around a list that does not block: Start takes it up to the open
 * dialog and returns, and OnAnswered finishes it from the event loop. In between, listed_, files_
 * and archive_ carry the state, while the dialog holds the logbook that the merges change.
 */
#include "desktop/dive_list_front_end.h"

#include <algorithm>

#include "archive/remembered_merges.h"
#include "divelist/dive_list.h"
#include "regional/regional_settings.h"
#include "regional/translated_text.h"
#include "window_system/window_placement.h"

namespace yaro {

DiveListFrontEnd::DiveListFrontEnd(DiveListDialog& dialog) : dialog_(dialog) {
  // From the event loop, once the dialog is gone from the screen.
  connect(&dialog_, &QDialog::finished, this, &DiveListFrontEnd::OnAnswered, Qt::QueuedConnection);
  connect(&dialog_, &DiveListDialog::merged, this, &DiveListFrontEnd::CountNewDives);
}

void DiveListFrontEnd::Start(const MemoryImage& image, const LocalDateTime& transferTime,
                             const TransferFiles& files, const std::vector<RememberedMerge>& merges,
                             DownloadArchive& archive) {
  files_ = files;
  archive_ = &archive;
  listed_ = {};
  // Emptied before the sequence runs, since TellAboutTheArchive appends during it.
  archiveSentences_.clear();
  if (const auto outcome =
          TransferUpToTheList(image, transferTime, files_, sink_, archive, listed_)) {
    emit ended(*outcome);
    return;
  }
  try {
    // Merged before ShowTransfer, which starts with no merges of its own, so Merges() later holds
    // only those made in this list.
    ApplyRememberedMerges(listed_.transfer, merges);
    dialog_.ShowTransfer(listed_.transfer);
  } catch (...) {
    RecordAsNotWritten(archive, {});
    throw;
  }
  dialog_.setWindowTitle(tr(kNewLogbookCaption));
  dialog_.BlankLogbookSerial();
  // CountNewDives leaves the status line alone when it gets no value, so an earlier transfer's
  // line must go first.
  dialog_.HideStatusLine();
  CountNewDives();
  PlaceForShowing(dialog_);
  dialog_.open();
}

void DiveListFrontEnd::CountNewDives() {
  // Counted on a copy; listed_ takes over the merged logbook only in OnAnswered. Flags of true,
  // false, true give 2.
  ListedTransfer shown = listed_;
  shown.transfer.logbook = dialog_.Transfer().logbook;
  if (const auto newDives = NewDivesOfTheList(shown)) {
    const int count = static_cast<int>(std::count(newDives->begin(), newDives->end(), true));
    dialog_.ShowNewDives(count, archiveSentences_);
    emit newDivesCounted(count);
  }
}

void DiveListFrontEnd::TellAboutTheArchive(const QString& sentence) {
  archiveSentences_.append(sentence);
}

void DiveListFrontEnd::OnAnswered(int result) {
  listed_.transfer.logbook = dialog_.Transfer().logbook;
  const DiveListResult answer =
      result == QDialog::Accepted ? DiveListResult::Accepted : DiveListResult::Cancelled;
  TransferOutcome outcome;
  try {
    outcome = TransferAfterTheList(listed_, files_, answer, dialog_.Merges(), sink_, *archive_);
  } catch (const std::exception& error) {
    // Emitted instead of ended, as an exception must not leave a slot the event loop calls.
    emit failed(TranslatedError(error));
    return;
  }
  emit ended(outcome);
}

}  // namespace yaro
