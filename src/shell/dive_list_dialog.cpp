/*
 * Shows an unpacked transfer as a panel of labels above a list of dives, and lets the diver merge
 * dives before answering. The labels are computed from transfer_ at each activation and showing. A
 * double-click changes transfer_.logbook and then rebuilds the list from it. OK and cancel only
 * close the dialog with a result; the logbook is left for the caller to pick up.
 */
#include "shell/dive_list_dialog.h"

#include "divelist/computer_info.h"
#include "divelist/dive_list.h"
#include "divelist/dive_merge.h"
#include "platform/auto_size_labels.h"
#include "platform/handler_guard.h"
#include "platform/process_messages.h"
#include "platform/regional_settings.h"
#include "platform/window_border.h"
#include "ui_dive_list_dialog.h"

namespace yaro {

namespace {

// Labels size themselves to their text.
void SetCaption(QLabel& label, const std::string& text) {
  label.setText(QString::fromStdString(text));
  label.adjustSize();
}

}  // namespace

DiveListDialog::DiveListDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::DiveListDialog>()) {
  ui_->setupUi(this);
  SetBorder(*this, Border::Dialog);
  AutoSizeLabels(*this);
  // The list lies on the window's colour, as the panel does.
  ui_->diveList->setStyleSheet("QListWidget { background: palette(window); }");
  connect(ui_->okButton, &QPushButton::clicked, this, [this] { onOkClicked(); });
  connect(ui_->cancelButton, &QPushButton::clicked, this, [this] { onCancelClicked(); });
  connect(ui_->diveList, &QListWidget::itemDoubleClicked, this,
          [this] { Guarded([this] { onDiveDoubleClicked(); }); });
}

DiveListDialog::~DiveListDialog() = default;

void DiveListDialog::FillDiveList(const std::vector<std::string>& lines) {
  ui_->diveList->clear();
  for (const std::string& line : lines) {
    // Constructed with the list as parent, the item is appended to it and owned by it; clear()
    // deletes it at the next filling.
    auto* item = new QListWidgetItem(QString::fromStdString(line), ui_->diveList);
    item->setSizeHint({0, 16});
    ProcessMessages();
  }
}

// onActivated does not set these two labels, so a later activation leaves them blank.
void DiveListDialog::BlankLogbookSerial() {
  SetCaption(*ui_->logbookSerialNumberCaption, "");
  SetCaption(*ui_->logbookSerialNumberLabel, "");
}

bool DiveListDialog::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    Guarded([this] { onActivated(); });
  }
  // The base class still gets the activation; it is only observed here.
  return QDialog::event(event);
}

// Without a window manager a window may be shown without becoming active; the panel is filled
// all the same.
void DiveListDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Guarded([this] { onActivated(); });
  ui_->okButton->setFocus();
}

void DiveListDialog::onActivated() {
  const ComputerInfoTexts texts =
      ComputerInfo(transfer_.image, transfer_.logbook.DiveCount, transfer_.transferTime);
  SetCaption(*ui_->modelLabel, texts.model);
  SetCaption(*ui_->diveCountLabel, texts.diveCount);
  SetCaption(*ui_->totalDivesLabel, texts.totalDives);
  SetCaption(*ui_->profileCountLabel, texts.profiles);
  SetCaption(*ui_->batteryLabel, texts.battery);
  SetCaption(*ui_->serialNumberLabel, texts.serialNumber);
  SetCaption(*ui_->systemDateLabel, texts.systemDate);
  SetCaption(*ui_->deviceDateLabel, texts.computerDate);
}

void DiveListDialog::onDiveDoubleClicked() {
  const QList<QListWidgetItem*> selected = ui_->diveList->selectedItems();
  if (selected.isEmpty()) {
    return;
  }
  // The row is turned into a dive number with the help of the row count, so both must be read
  // before the list is refilled.
  const int a = DiveOfListIndex(ui_->diveList->count(), ui_->diveList->row(selected.first()));
  // Dive 1 has no dive before it to merge into, so MergeDive is not called for it.
  if (a > 1 && MergeDive(transfer_.logbook, a) == MergeResult::Merged) {
    // Refilling deletes the items that selected points to; they must not be used after this.
    FillDiveList(DiveListLines(transfer_, RegionalDecimalSeparator()));
    repaint();
    ProcessMessages();
  }
}

void DiveListDialog::onOkClicked() {
  accept();
}

void DiveListDialog::onCancelClicked() {
  reject();
}

}  // namespace yaro
