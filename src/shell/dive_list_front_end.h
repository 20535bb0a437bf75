// The transfer sequence on the desktop around the dive list dialog: the image checked and
// unpacked, the list opened without waiting for it, and the files written once the diver has
// answered (OK, "Abbruch", Escape, the close box). The merges of the double-click stay in the
// transfer that the list leaves.
#pragma once

#include <QObject>
#include <QString>

#include "file_output/file_system_sink.h"
#include "shell/dive_list_dialog.h"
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
  void Start(const MemoryImage& image, const LocalDateTime& transferTime,
             const TransferFiles& files, const std::vector<RememberedMerge>& merges = {});

  // The transfer as the list left it, with the diver's merges.
  const UnpackedTransfer& Transfer() const { return transfer_; }
  // Those merges, in the order made.
  const std::vector<RememberedMerge>& Merges() const { return dialog_.Merges(); }

 signals:
  void ended(const yaro::TransferOutcome& outcome);
  // A dive the file cannot hold.
  void failed(const QString& reason);

 private:
  void OnAnswered(int result);

  DiveListDialog& dialog_;
  FileSystemSink sink_;
  TransferFiles files_;
  UnpackedTransfer transfer_;
};

}  // namespace yaro
