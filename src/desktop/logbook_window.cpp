#include "desktop/logbook_window.h"

#include <QKeyEvent>
#include <QMenu>

#include "archive/history_lines.h"
#include "desktop/file_choice.h"
#include "desktop/profile_window.h"
#include "export/history_uddf_input.h"
#include "file_output/uddf_writer.h"
#include "files/file_errors.h"
#include "program_version/program_version.h"
#include "regional/regional_settings.h"
#include "regional/translated_text.h"
#include "transfer/sentence.h"
#include "transfer/user_messages.h"
#include "ui_logbook_window.h"
#include "window_system/auto_size_labels.h"
#include "window_system/handler_guard.h"
#include "window_system/message_box.h"
#include "window_system/window_border.h"
#include "window_system/window_placement.h"

namespace yaro {

namespace {

// Between the list and the text below it, as the form places them.
constexpr int kGapAboveLeftOut = 7;

bool IsEnter(const QKeyEvent& key) {
  return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

}  // namespace

LogbookWindow::LogbookWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      ui_(std::make_unique<Ui::LogbookWindow>()),
      showProfileAction_(new QAction(tr("Profil anzeigen"), this)),
      switchToProfileAction_(new QAction(tr("Zum Profil wechseln"), this)),
      profileWindow_(new ProfileWindow(this)) {
  ui_->setupUi(this);
  SetBorder(*this, Border::Dialog);
  AutoSizeLabels(*this);
  // The list lies on the window's colour, as the dive list's does.
  ui_->diveList->setStyleSheet("QListWidget { background: palette(window); }");
  // The column headings are a label of their own; a screen reader gets them with the list.
  ui_->diveList->setAccessibleDescription(ui_->columnHeadingsLabel->text().simplified());
  ui_->leftOutText->hide();

  const auto handle = [this](void (LogbookWindow::*handler)()) {
    return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
  };
  connect(ui_->profileButton, &QPushButton::clicked, this,
          handle(&LogbookWindow::onShowProfileTriggered));
  connect(ui_->uddfButton, &QPushButton::clicked, this, handle(&LogbookWindow::onSaveUddfClicked));
  connect(ui_->closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(ui_->diveList, &QListWidget::itemDoubleClicked, this,
          handle(&LogbookWindow::onShowProfileTriggered));
  connect(ui_->diveList, &QListWidget::itemSelectionChanged, this,
          handle(&LogbookWindow::onSelectionChanged));
  ui_->diveList->installEventFilter(this);

  // Ctrl+P, as in the dive list.
  showProfileAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  showProfileAction_->setEnabled(false);
  addAction(showProfileAction_);
  connect(showProfileAction_, &QAction::triggered, this,
          handle(&LogbookWindow::onShowProfileTriggered));
  // F6, as in the dive list.
  switchToProfileAction_->setShortcut(QKeySequence(Qt::Key_F6));
  addAction(switchToProfileAction_);
  connect(switchToProfileAction_, &QAction::triggered, this,
          handle(&LogbookWindow::onSwitchToProfileTriggered));
  ui_->diveList->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ui_->diveList, &QListWidget::customContextMenuRequested, this,
          [this](const QPoint& position) { onContextMenuRequested(position); });
}

LogbookWindow::~LogbookWindow() = default;

void LogbookWindow::ShowArchive(const std::filesystem::path& archive) {
  try {
    read_ = ReadArchiveHistory(archive);
  } catch (const FileAccessError&) {
    // No list of an archive that could not be read, nor the one read before; the caller's box
    // says why.
    close();
    throw;
  }
  profileWindow_->close();
  FillDiveList();
  ShowLeftOut();
  ui_->uddfButton->setEnabled(!read_.history.dives.empty());
  onSelectionChanged();
}

// One item per line; the items share one height, so that thousands of lines stay quick.
void LogbookWindow::FillDiveList() {
  ui_->diveList->clear();
  if (read_.history.dives.empty()) {
    ui_->diveList->addItem(tr("Im Archiv ist kein Tauchgang."));
    return;
  }
  QStringList lines;
  for (const std::string& line : HistoryLines(read_.history, RegionalDecimalSeparator())) {
    lines.append(QString::fromStdString(line));
  }
  ui_->diveList->addItems(lines);
}

// Said once below the list, one sentence a line, rather than in a box for each.
void LogbookWindow::ShowLeftOut() {
  QStringList sentences;
  for (const CoreText& sentence : read_.leftOut) {
    sentences.append(TranslatedText(sentence));
  }
  ui_->leftOutText->setPlainText(sentences.join('\n'));
  ui_->leftOutText->setVisible(!sentences.isEmpty());
  // With nothing to say, the list takes the text's room, else it ends where the form has it.
  QRect list = ui_->diveList->geometry();
  list.setBottom(sentences.isEmpty() ? ui_->leftOutText->geometry().bottom()
                                     : ui_->leftOutText->y() - kGapAboveLeftOut - 1);
  ui_->diveList->setGeometry(list);
}

void LogbookWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// A child window is not hidden with its parent; the profile belongs to this list only.
void LogbookWindow::hideEvent(QHideEvent* event) {
  profileWindow_->close();
  QWidget::hideEvent(event);
}

// Enter on a line shows its profile, as a double-click does.
bool LogbookWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->diveList && event->type() == QEvent::KeyPress &&
      IsEnter(*static_cast<QKeyEvent*>(event))) {
    Guarded([this] { onShowProfileTriggered(); });
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void LogbookWindow::onShowProfileTriggered() {
  if (!SelectedDive()) {
    return;
  }
  ShowSelectedDiveInProfileWindow();
  profileWindow_->ShowBeside(*this, ButtonsArea());
}

void LogbookWindow::onSwitchToProfileTriggered() {
  ShowSelectedDiveInProfileWindow();
  profileWindow_->TakeTheKeys(*this, ButtonsArea());
}

void LogbookWindow::onSelectionChanged() {
  const bool dive = SelectedDive().has_value();
  showProfileAction_->setEnabled(dive);
  ui_->profileButton->setEnabled(dive);
  if (profileWindow_->isVisible()) {
    ShowSelectedDiveInProfileWindow();
  }
}

void LogbookWindow::onContextMenuRequested(const QPoint& position) {
  QMenu menu(this);
  menu.addAction(showProfileAction_);
  menu.addAction(switchToProfileAction_);
  menu.exec(ui_->diveList->viewport()->mapToGlobal(position));
}

std::optional<std::size_t> LogbookWindow::SelectedDive() const {
  const QList<QListWidgetItem*> selected = ui_->diveList->selectedItems();
  if (selected.isEmpty() || read_.history.dives.empty()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(ui_->diveList->row(selected.first()));
}

void LogbookWindow::ShowSelectedDiveInProfileWindow() {
  if (const std::optional<std::size_t> index = SelectedDive()) {
    profileWindow_->ShowDive(read_.history.dives.at(*index).dive);
  } else {
    profileWindow_->ShowNoDive();
  }
}

// What the profile window is never put over.
QRect LogbookWindow::ButtonsArea() const {
  return QRect(ui_->profileButton->mapToGlobal(QPoint(0, 0)),
               ui_->closeButton->mapToGlobal(QPoint(0, 0)) +
                   QPoint(ui_->closeButton->width(), ui_->closeButton->height()));
}

void LogbookWindow::onSaveUddfClicked() {
  const std::string path = ChooseUddfFileToSave(*this);
  if (!path.empty()) {
    WriteUddf(path);
  }
}

// The whole history in one file, as it was read when the window opened; the errors as the main
// window shows those of a transfer's files.
void LogbookWindow::WriteUddf(const std::string& path) {
  const QString file = QString::fromStdString(path);
  try {
    WriteUddfFile(path, HistoryUddfInput(read_.history, read_.downloads, ProgramVersion()));
  } catch (const FileExistsError&) {
    ShowMessage(TranslatedText(kFileExistsMessage) + "\n" +
                    tr("Die Datei %1 wird nicht ersetzt.").arg(file),
                this);
    return;
  } catch (const FileCreateError& error) {
    ShowMessage(
        TranslatedText(kFileAccessMessage) + "\n" + TranslatedText(SentenceText(error.Text())),
        this);
    return;
  } catch (const FileAccessError& error) {
    ShowErrorBox(TranslatedError(error), this);
    return;
  }
  // Over this window, which gets the focus back: not the main window it covers.
  ShowMessage(tr("Die UDDF-Datei %1 wurde geschrieben.").arg(file), this);
}

}  // namespace yaro
