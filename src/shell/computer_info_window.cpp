/*
 * Shows the computer's data in labels above the dive list and ends with mrOk or mrCancel. The
 * labels are filled from the shared state whenever the window is shown or activated; the list is
 * filled only through FillListBox, by the owner or after a merge. A double-click turns the
 * selected row into a dive number, merges that dive in the shared state and rebuilds the list from
 * it.
 */
#include "shell/computer_info_window.h"

#include "divelist/computer_info.h"
#include "divelist/dive_list.h"
#include "divelist/dive_merge.h"
#include "platform/auto_size_labels.h"
#include "platform/handler_guard.h"
#include "platform/process_messages.h"
#include "platform/regional_settings.h"
#include "platform/window_border.h"
#include "ui_computer_info_window.h"

namespace yaro {

namespace {

// Labels size themselves to their text.
void SetCaption(QLabel& label, const std::string& text) {
  label.setText(QString::fromStdString(text));
  label.adjustSize();
}

}  // namespace

TForm4::TForm4(SharedState& state, QWidget* parent)
    : QDialog(parent), state_(state), ui_(std::make_unique<Ui::TForm4>()) {
  // Creates the widgets, so it must run before anything below that reaches through ui_.
  ui_->setupUi(this);
  SetBorder(*this, Border::Dialog);
  AutoSizeLabels(*this);
  // The list lies on the window's colour, as the panel does.
  ui_->ListBox1->setStyleSheet("QListWidget { background: palette(window); }");
  connect(ui_->Button1, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(ui_->Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(ui_->ListBox1, &QListWidget::itemDoubleClicked, this,
          [this] { Guarded([this] { ListBox1DblClick(); }); });
}

TForm4::~TForm4() = default;

void TForm4::FillListBox(const std::vector<std::string>& lines) {
  ui_->ListBox1->clear();
  for (const std::string& line : lines) {
    auto* item = new QListWidgetItem(QString::fromStdString(line), ui_->ListBox1);
    item->setSizeHint({0, 16});
    ProcessMessages();
  }
}

void TForm4::BlankLogbookSerial() {
  SetCaption(*ui_->Label18, "");
  SetCaption(*ui_->Label19, "");
}

// QDialog's own reject would end with 0, which is neither mrOk nor mrCancel.
void TForm4::reject() {
  done(mrCancel);
}

// The event still goes on to QDialog, which does its own work on activation.
bool TForm4::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    Guarded([this] { FormActivate(); });
  }
  return QDialog::event(event);
}

// Without a window manager a window may be shown without becoming active; the panel is filled
// all the same.
void TForm4::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Guarded([this] { FormActivate(); });
  ui_->Button1->setFocus();
}

// May run twice for one opening, from showEvent and from the activation; each run just sets the
// same labels anew.
void TForm4::FormActivate() {
  const ComputerInfoTexts texts = ComputerInfo(state_);
  SetCaption(*ui_->Label2, texts.model);
  SetCaption(*ui_->Label9, texts.diveCount);
  SetCaption(*ui_->Label4, texts.totalDives);
  SetCaption(*ui_->Label6, texts.profiles);
  SetCaption(*ui_->Label8, texts.battery);
  SetCaption(*ui_->Label17, texts.serialNumber);
  SetCaption(*ui_->Label11, texts.systemDate);
  SetCaption(*ui_->Label13, texts.computerDate);
}

void TForm4::ListBox1DblClick() {
  const QList<QListWidgetItem*> selected = ui_->ListBox1->selectedItems();
  if (selected.isEmpty()) {
    return;
  }
  // The row must be turned into a dive number before FillListBox runs, as clearing the list
  // deletes the selected item.
  const int a = DiveOfListIndex(ui_->ListBox1->count(), ui_->ListBox1->row(selected.first()));
  // Dive 1 has none before it to merge into, so a double-click there does nothing. Any result
  // other than Merged leaves the list as it is.
  if (a > 1 && MergeDive(state_, a) == MergeResult::Merged) {
    FillListBox(DiveListLines(state_, RegionalDecimalSeparator()));
    repaint();
    ProcessMessages();
  }
}

}  // namespace yaro
