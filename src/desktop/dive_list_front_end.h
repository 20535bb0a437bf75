// The transfer sequence on the desktop around the dive list dialog: the image checked and
// unpacked, the list opened without waiting for it, and the files written once the diver has
// answered (OK, "Abbruch", Escape, the close box). The merges of the double-click stay in the
// transfer that the list leaves.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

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

  // The image goes through the sequence, which keeps it in the archive first. An outcome before
  // the list (an invalid image, an existing file) ends the sequence before Start returns;
  // otherwise the list is opened, with the remembered merges made where they still can be.
  // Throws DecodingError for a dive the list cannot show. With only the new dives chosen in the
  // archive, the list still shows every dive and their number is told; the sequence has the files
  // take only the new dives of the list as the merges leave it. The archive outlives the list.
  void Start(const MemoryImage& image, const LocalDateTime& transferTime,
             const TransferFiles& files, const std::vector<RememberedMerge>& merges,
             DownloadArchive& archive);

  // What the archive says while the sequence runs; those said before the list opens are shown in
  // its status line beside the number of new dives.
  void TellAboutTheArchive(const QString& sentence);

  // The transfer as the list left it, with the diver's merges.
  const UnpackedTransfer& Transfer() const { return listed_.transfer; }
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
  // The number of new dives in the list as it is shown now.
  void CountNewDives();

  DiveListDialog& dialog_;
  QStringList archiveSentences_;  // of this transfer
  FileSystemSink sink_;
  TransferFiles files_;
  ListedTransfer listed_;
  DownloadArchive* archive_ = nullptr;
};

}  // namespace yaro
