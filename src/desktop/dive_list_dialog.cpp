#include "desktop/dive_list_dialog.h"

#include <QMenu>

#include "archive/new_dives.h"
#include "decoding/entry_decoders.h"
#include "desktop/profile_window.h"
#include "divelist/computer_info.h"
#include "divelist/dive_list.h"
#include "divelist/dive_merge.h"
#include "regional/regional_settings.h"
#include "regional/translated_text.h"
#include "ui_dive_list_dialog.h"
#include "window_system/auto_size_labels.h"
#include "window_system/handler_guard.h"
#include "window_system/window_border.h"
#include "window_system/window_placement.h"

namespace yaro {

namespace {

// Of the archive's sentences the status line shows this many; the rest are counted.
constexpr int kArchiveSentencesShown = 3;
// Between the buttons' row and the status line, and below it.
constexpr int kStatusLineGap = 4;

// Labels size themselves to their text.
void SetCaption(QLabel& label, const std::string& text) {
  label.setText(QString::fromStdString(text));
  label.adjustSize();
}

// Each value of the panel is named with its caption ("Batterie: 78%"), which a screen reader
// would otherwise say apart from it: the caption fooCaption goes with the value fooLabel.
void NameValuesByTheirCaptions(QWidget& panel) {
  for (const QLabel* caption : panel.findChildren<QLabel*>()) {
    if (!caption->objectName().endsWith("Caption")) {
      continue;
    }
    QString valueName = caption->objectName();
    valueName.replace(valueName.size() - 7, 7, "Label");
    if (auto* value = panel.findChild<QLabel*>(valueName)) {
      value->setAccessibleName((caption->text() + " " + value->text()).trimmed());
    }
  }
}

}  // namespace

DiveListDialog::DiveListDialog(QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::DiveListDialog>()),
      showProfileAction_(new QAction(tr("Profil anzeigen"), this)),
      mergeAction_(new QAction(tr("Mit vorigem Tauchgang zusammenfassen"), this)),
      switchToProfileAction_(new QAction(tr("Zum Profil wechseln"), this)),
      profileWindow_(new ProfileWindow(this)) {
  ui_->setupUi(this);
  SetBorder(*this, Border::Dialog);
  formSize_ = size();
  AutoSizeLabels(*this);
  HideStatusLine();
  // The list lies on the window's colour, as the panel does.
  ui_->diveList->setStyleSheet("QListWidget { background: palette(window); }");
  // The column headings are a label of their own; a screen reader gets them with the list.
  ui_->diveList->setAccessibleDescription(ui_->columnHeadingsLabel->text().simplified());
  connect(ui_->okButton, &QPushButton::clicked, this, [this] { onOkClicked(); });
  connect(ui_->cancelButton, &QPushButton::clicked, this, [this] { onCancelClicked(); });
  connect(ui_->diveList, &QListWidget::itemDoubleClicked, this,
          [this] { Guarded([this] { onMergeRequested(); }); });

  // Ctrl+P and Ctrl+M: Enter and Escape already accept and cancel the list.
  showProfileAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  showProfileAction_->setEnabled(false);
  addAction(showProfileAction_);
  connect(showProfileAction_, &QAction::triggered, this,
          [this] { Guarded([this] { onShowProfileTriggered(); }); });
  mergeAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  mergeAction_->setEnabled(false);
  addAction(mergeAction_);
  connect(mergeAction_, &QAction::triggered, this,
          [this] { Guarded([this] { onMergeRequested(); }); });
  // F6 takes the keys to the profile window and back, as between a program's panes.
  switchToProfileAction_->setShortcut(QKeySequence(Qt::Key_F6));
  addAction(switchToProfileAction_);
  connect(switchToProfileAction_, &QAction::triggered, this,
          [this] { Guarded([this] { onSwitchToProfileTriggered(); }); });
  ui_->diveList->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ui_->diveList, &QListWidget::customContextMenuRequested, this,
          [this](const QPoint& position) { onContextMenuRequested(position); });
  connect(ui_->diveList, &QListWidget::itemSelectionChanged, this,
          [this] { Guarded([this] { onSelectionChanged(); }); });
}

DiveListDialog::~DiveListDialog() = default;

void DiveListDialog::FillDiveList(const std::vector<std::string>& lines) {
  ui_->diveList->clear();
  for (const std::string& line : lines) {
    auto* item = new QListWidgetItem(QString::fromStdString(line), ui_->diveList);
    item->setSizeHint({0, 16});
  }
  // The separator closes the list and is no dive: the keys, a click and a screen reader pass it
  // by. Switched off, it keeps the text's colour.
  QListWidgetItem& separator = *ui_->diveList->item(ui_->diveList->count() - 1);
  separator.setFlags(Qt::NoItemFlags);
  separator.setForeground(ui_->diveList->palette().text());
}

void DiveListDialog::ShowTransfer(const UnpackedTransfer& transfer) {
  transfer_ = transfer;
  merges_.clear();
  DecodeAndList();
}

void DiveListDialog::DecodeAndList() {
  decoded_ = DecodeTransfer(transfer_);
  FillDiveList(DiveListLines(decoded_, RegionalDecimalSeparator()));
}

void DiveListDialog::BlankLogbookSerial() {
  SetCaption(*ui_->logbookSerialNumberCaption, "");
  SetCaption(*ui_->logbookSerialNumberLabel, "");
  NameValuesByTheirCaptions(*this);
}

void DiveListDialog::ShowNewDives(int count, const QStringList& archiveSentences) {
  QStringList lines{TranslatedText(NewDivesTextForm(count)).arg(count)};
  lines += archiveSentences.mid(0, kArchiveSentencesShown);
  if (archiveSentences.size() > kArchiveSentencesShown) {
    lines += tr("… und %1 weitere.").arg(archiveSentences.size() - kArchiveSentencesShown);
  }
  QLabel& line = *ui_->statusLine;
  line.setText(lines.join('\n'));
  const int width = formSize_.width() - 2 * line.x();
  line.setGeometry(line.x(), formSize_.height() + kStatusLineGap, width,
                   line.heightForWidth(width));
  line.show();
  setFixedSize(formSize_.width(), line.geometry().bottom() + 1 + kStatusLineGap);
  setAccessibleDescription(line.text());
}

void DiveListDialog::HideStatusLine() {
  ui_->statusLine->hide();
  ui_->statusLine->clear();
  setFixedSize(formSize_);
  setAccessibleDescription({});
}

bool DiveListDialog::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    Guarded([this] { onActivated(); });
  }
  return QDialog::event(event);
}

// Without a window manager a window may be shown without becoming active; the panel is filled
// all the same.
void DiveListDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Guarded([this] { onActivated(); });
  ui_->okButton->setFocus();
}

// A child window is not hidden with its parent; the profile belongs to this list only.
void DiveListDialog::hideEvent(QHideEvent* event) {
  profileWindow_->close();
  QDialog::hideEvent(event);
}

void DiveListDialog::onActivated() {
  FillPanel();
}

void DiveListDialog::FillPanel() {
  const ComputerInfoTexts texts =
      ComputerInfo(transfer_.image, transfer_.logbook.diveCount, transfer_.transferTime);
  SetCaption(*ui_->modelLabel,
             TranslatedText(ModelCaption(transfer_.image[kModelByte])).toStdString());
  SetCaption(*ui_->diveCountLabel, texts.diveCount);
  SetCaption(*ui_->totalDivesLabel, texts.totalDives);
  SetCaption(*ui_->profileCountLabel, texts.profiles);
  SetCaption(*ui_->batteryLabel, texts.battery);
  SetCaption(*ui_->serialNumberLabel, texts.serialNumber);
  SetCaption(*ui_->systemDateLabel, texts.systemDate);
  SetCaption(*ui_->deviceDateLabel, texts.computerDate);
  NameValuesByTheirCaptions(*this);
}

void DiveListDialog::onMergeRequested() {
  const QList<QListWidgetItem*> selected = ui_->diveList->selectedItems();
  if (selected.isEmpty()) {
    return;
  }
  const int row = ui_->diveList->row(selected.first());
  const int a = DiveOfListIndex(ui_->diveList->count(), row);
  if (a <= 1) {
    return;
  }
  // Named before the merge, which moves the dives behind it.
  const RememberedMerge merge = MergeToRemember(transfer_.image, transfer_.logbook, a);
  if (MergeDive(transfer_.logbook, a) == MergeResult::Merged) {
    merges_.push_back(merge);
    DecodeAndList();
    FillPanel();
    // The merged dive stays on the same line, so the profile window can show it.
    ui_->diveList->setCurrentRow(row);
    repaint();
    emit merged();
  }
}

void DiveListDialog::onOkClicked() {
  accept();
}

void DiveListDialog::onCancelClicked() {
  reject();
}

void DiveListDialog::onContextMenuRequested(const QPoint& position) {
  QMenu menu(this);
  menu.addAction(showProfileAction_);
  menu.addAction(mergeAction_);
  menu.addAction(switchToProfileAction_);
  menu.exec(ui_->diveList->viewport()->mapToGlobal(position));
}

void DiveListDialog::onSelectionChanged() {
  const int a = SelectedDive();
  showProfileAction_->setEnabled(a > 0 && SelectedDiveValue(a).profile.has_value());
  mergeAction_->setEnabled(a > 0 && MergesWithThePreviousDive(a));
  if (profileWindow_->isVisible()) {
    ShowSelectedDiveInProfileWindow();
  }
}

void DiveListDialog::onShowProfileTriggered() {
  ShowSelectedDiveInProfileWindow();
  profileWindow_->ShowBeside(*this, ButtonsArea());
}

void DiveListDialog::onSwitchToProfileTriggered() {
  ShowSelectedDiveInProfileWindow();
  profileWindow_->TakeTheKeys(*this, ButtonsArea());
}

// Tried on a copy: where the merge would be refused, the entry offers nothing.
bool DiveListDialog::MergesWithThePreviousDive(int a) const {
  UnpackedLogbook trial = transfer_.logbook;
  return MergeDive(trial, a) == MergeResult::Merged;
}

Dive DiveListDialog::SelectedDiveValue(int a) const {
  return decoded_.dives.at(static_cast<std::size_t>(a - 1));
}

int DiveListDialog::SelectedDive() const {
  const QList<QListWidgetItem*> selected = ui_->diveList->selectedItems();
  if (selected.isEmpty()) {
    return 0;
  }
  return DiveOfListIndex(ui_->diveList->count(), ui_->diveList->row(selected.first()));
}

// OK and "Abbruch", which the profile window is never put over.
QRect DiveListDialog::ButtonsArea() const {
  const QRect buttons(ui_->okButton->mapToGlobal(QPoint(0, 0)), ui_->okButton->size());
  return buttons.united({ui_->cancelButton->mapToGlobal(QPoint(0, 0)), ui_->cancelButton->size()});
}

void DiveListDialog::ShowSelectedDiveInProfileWindow() {
  const int a = SelectedDive();
  if (a > 0) {
    profileWindow_->ShowDive(SelectedDiveValue(a));
  } else {
    profileWindow_->ShowNoDive();
  }
}

}  // namespace yaro
