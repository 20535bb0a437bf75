// The dive list of the transfer sequence on the desktop: the dives in the dive list dialog for
// confirmation and merging, and, on OK, the new logbook file.
#pragma once

#include "export/logbook_writer.h"
#include "shell/dive_list_dialog.h"

namespace yaro {

inline constexpr const char* kNewLogbookCaption = "Neues Logbuch erstellen";

class DiveListFrontEnd final : public LogbookWriter {
 public:
  explicit DiveListFrontEnd(DiveListDialog& dialog) : dialog_(dialog) {}

  // Shows the dialog modally; the merges of the double-click stay in transfer.logbook.
  DiveListResult ShowDiveList(UnpackedTransfer& transfer) override;

 private:
  DiveListDialog& dialog_;
};

}  // namespace yaro
