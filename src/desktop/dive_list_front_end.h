// The transfer sequence on the desktop around the dive list dialog: the image checked and
// unpacked, the list opened without waiting for it, and the files written once the diver has
// answered (OK, "Abbruch", Escape, the close box). The merges of the double-click stay in the
// transfer that the list leaves.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "archive/dive_identity.h"
#include "desktop/dive_list_dialog.h"
#include "file_output/file_system_sink.h"
#include "transfer/transfer_sequence.h"

namespace yaro {

inline constexpr const char* kNewLogbookCaption =
    QT_TRANSLATE_NOOP("yaro::DiveListFrontEnd", "Neues Logbuch erstellen");

class DiveListFrontEnd final : public QObject {
  Q_OBJECT

 public:
  explicit DiveListFrontEnd(DiveListDialog& dialog);

  // An outcome before the list (an invalid image, an existing file) ends the sequence before
  // Start returns; otherwise the list is opened, with the remembered merges made where they still
  // can be. Throws DecodingError for a dive the list cannot show.
  // With newDives (the image's dives, oldest first, true for a new one) the list still shows every
  // dive, their number is told, and the files take only the new dives of the list as the merges
  // leave it; with none new, no file is written (TransferEnd::Listed).
  void Start(const MemoryImage& image, const LocalDateTime& transferTime,
             const TransferFiles& files, const std::vector<RememberedMerge>& merges = {},
             const std::optional<std::vector<bool>>& newDives = std::nullopt);

  // The transfer as the list left it, with the diver's merges.
  const UnpackedTransfer& Transfer() const { return transfer_; }
  // Those merges, in the order made.
  const std::vector<RememberedMerge>& Merges() const { return dialog_.Merges(); }

 signals:
  void ended(const yaro::TransferOutcome& outcome);
  // The number of new dives in the list as it is now: when it opens and after each merge.
  void newDivesCounted(int count);
  // A dive the file cannot hold.
  void failed(const QString& reason);

 private:
  void OnAnswered(int result);
  // The new dives of the list as it is now, oldest first.
  std::vector<bool> NewDivesOfTheListShown() const;
  // The files as the diver's choice leaves them: only the new dives, or none without one.
  TransferFiles FilesToWrite() const;

  DiveListDialog& dialog_;
  FileSystemSink sink_;
  TransferFiles files_;
  UnpackedTransfer transfer_;
  // The dives as they came and which of them are new; none when every dive is written.
  std::vector<DiveIdentity> received_;
  std::optional<std::vector<bool>> receivedNew_;
};

}  // namespace yaro
