// The dive list dialog: what was read from the dive computer above the list of its dives,
// where a double-click, "Mit vorigem Tauchgang zusammenfassen" in a line's context menu or Ctrl+M
// merges a dive into the one before it. OK accepts the list (Accepted), "Abbruch", Escape and the
// close box abandon the transfer (Rejected). "Profil anzeigen" in the context menu, or Ctrl+P,
// shows the selected dive's profile in a window that follows the selection; F6 moves the keys
// there and back.
#pragma once

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "archive/dive_identity.h"
#include "decoding/decoded_transfer.h"
#include "decoding/dive.h"
#include "transfer/transfer_sequence.h"

namespace Ui {
class DiveListDialog;
}

namespace yaro {

class ProfileWindow;

class DiveListDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit DiveListDialog(QWidget* parent);
  ~DiveListDialog() override;

  // A new logbook has no serial number yet.
  void BlankLogbookSerial();

  // With only the new dives chosen, a status line below the buttons: the number of new dives in
  // the list as it is now, and what the archive said while it was read (a skipped file may hold
  // dives that are then called new). The dialog grows by the line, and a screen reader reads it
  // with the dialog's description.
  void ShowNewDives(int count, const QStringList& archiveSentences);
  // No status line: only the new dives are not chosen.
  void HideStatusLine();

  // The transfer whose computer and dives the dialog shows, decoded and listed; the double-click
  // merges in its logbook. A new transfer starts without merges.
  void ShowTransfer(const UnpackedTransfer& transfer);
  const UnpackedTransfer& Transfer() const { return transfer_; }
  // The merges made in this list, in the order the diver made them, for the archive's record.
  const std::vector<RememberedMerge>& Merges() const { return merges_; }

 signals:
  // A merge is made; the list shows it.
  void merged();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void onActivated();
  void onMergeRequested();
  void onOkClicked();
  void onCancelClicked();
  void onContextMenuRequested(const QPoint& position);
  void onSelectionChanged();
  void onShowProfileTriggered();
  void onSwitchToProfileTriggered();

  // The panel's texts, from the transfer as it is now.
  void FillPanel();

  // The dive of the selected line; 0 for none (the separator line cannot be selected).
  int SelectedDive() const;
  Dive SelectedDiveValue(int a) const;
  bool MergesWithThePreviousDive(int a) const;
  void ShowSelectedDiveInProfileWindow();
  QRect ButtonsArea() const;

  // The dives decoded once from the logbook as it is now, and listed.
  void DecodeAndList();
  // Empties the dive list and adds the lines.
  void FillDiveList(const std::vector<std::string>& lines);

  UnpackedTransfer transfer_;
  DecodedTransfer decoded_;  // transfer_ as the list shows it
  std::vector<RememberedMerge> merges_;
  std::unique_ptr<Ui::DiveListDialog> ui_;
  QSize formSize_;  // without the status line
  QAction* showProfileAction_;
  QAction* mergeAction_;
  QAction* switchToProfileAction_;
  ProfileWindow* profileWindow_;  // a child window, owned by this dialog
};

}  // namespace yaro
