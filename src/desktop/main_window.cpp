#include "desktop/main_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QStatusBar>

#include "archive/new_dives.h"
#include "archive_on_disk/archive_store.h"
#include "desktop/choice_file.h"
#include "desktop/file_choice.h"
#include "desktop/information_dialog.h"
#include "desktop/logbook_window.h"
#include "desktop/progress_window.h"
#include "desktop/settings_file.h"
#include "desktop/settings_folder.h"
#include "desktop/transfer_session.h"
#include "desktop/uddf_download.h"
#include "files/atomic_file.h"
#include "regional/translated_text.h"
#include "serial/com_port_description.h"
#include "serial/com_ports.h"
#include "serial/system_serial_ports.h"
#include "settings/uddf_path.h"
#include "texts/errors.h"
#include "transfer/sentence.h"
#include "transfer/user_messages.h"
#include "ui_main_window.h"
#include "window_system/auto_size_labels.h"
#include "window_system/handler_guard.h"
#include "window_system/message_box.h"
#include "window_system/modal_show.h"
#include "window_system/window_border.h"

namespace yaro {

namespace {

std::string ToString(const QString& text) {
  return text.toStdString();
}

QString ToQString(const std::string& text) {
  return QString::fromStdString(text);
}

bool IsEnter(const QKeyEvent& key) {
  return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

}  // namespace

MainWindow::MainWindow(Settings& settings, QString executablePath, const QStringList& portFolders)
    : settings_(settings),
      executablePath_(std::move(executablePath)),
      ui_(std::make_unique<Ui::MainWindow>()),
      logbookWindow_(new LogbookWindow(this)),
      portWatcher_(portFolders + WatchedLinkFolders()) {
  ui_->setupUi(this);
  ui_->logFilePathEdit->setText(tr(kLogFilePrompt));
  SetBorder(*this, Border::MainWindow);
  AutoSizeLabels(*ui_->centralwidget);

  const auto handle = [this](void (MainWindow::*handler)()) {
    return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
  };
  connect(ui_->transferButton, &QPushButton::clicked, this, handle(&MainWindow::onTransferClicked));
  for (int number = 1; number <= 4; ++number) {
    connect(PortButton(number), &QRadioButton::clicked, this,
            [this, number] { Guarded([this, number] { onPortButtonClicked(number); }); });
  }
  connect(ui_->logFilePathAction, &QAction::triggered, this,
          handle(&MainWindow::onLogFilePathTriggered));
  connect(ui_->logbookProgramPathAction, &QAction::triggered, this,
          handle(&MainWindow::onLogbookProgramPathTriggered));
  ConnectChoice(*ui_->uddfAction, kUddfChoice, settings_.uddfExport);
  ConnectChoice(*ui_->archiveAction, kArchiveChoice, settings_.archiveTransfers);
  ConnectChoice(*ui_->onlyNewAction, kOnlyNewChoice, settings_.onlyNewDives);
  connect(ui_->reopenAction, &QAction::triggered, this, handle(&MainWindow::onReopenTriggered));
  connect(ui_->logbookAction, &QAction::triggered, this, handle(&MainWindow::onLogbookTriggered));
  connect(ui_->exitAction, &QAction::triggered, this, handle(&MainWindow::onExitTriggered));
  connect(ui_->aboutAction, &QAction::triggered, this, handle(&MainWindow::onAboutTriggered));
  connect(ui_->disclaimerAction, &QAction::triggered, this,
          handle(&MainWindow::onDisclaimerTriggered));
  ui_->logFilePathEdit->installEventFilter(this);
  ui_->logbookProgramPathEdit->installEventFilter(this);
  connect(&portWatcher_, &SerialPortWatcher::portsMayHaveChanged, this,
          handle(&MainWindow::onPortsMayHaveChanged));
}

MainWindow::~MainWindow() = default;

void MainWindow::SetWindows(InformationDialog& aboutBox, ProgressWindow& progressWindow,
                            InformationDialog& disclaimerDialog, TransferSession& transferSession) {
  aboutBox_ = &aboutBox;
  progressWindow_ = &progressWindow;
  disclaimerDialog_ = &disclaimerDialog;
  transferSession_ = &transferSession;
  connect(transferSession_, &TransferSession::runningChanged, this,
          [this](bool running) { Guarded([this, running] { ShowTransferRunning(running); }); });
  connect(transferSession_, &TransferSession::ended, this, [this](const TransferReport& report) {
    Guarded([this, &report] { onTransferEnded(report); });
  });
  connect(transferSession_, &TransferSession::failed, this, [this](const QString& reason) {
    Guarded([this, &reason] { onTransferFailed(reason); });
  });
  // In the status line, behind the dive list: the transfer goes on without the archive. Each
  // sentence of the transfer stays, as a later one seldom says what an earlier one did.
  connect(transferSession_, &TransferSession::archiveFailed, statusBar(),
          [this](const QString& line) {
            archiveFailure_ = archiveFailure_.isEmpty() ? line : archiveFailure_ + " " + line;
            statusBar()->showMessage(archiveFailure_);
          });
  connect(transferSession_, &TransferSession::newDivesCounted, this,
          [this](int count) { ShowNewDives(count); });
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    Guarded([this] { onActivated(); });
  }
  // The menu entries have no status tips; theirs would only blank the chosen port's line.
  if (event->type() == QEvent::StatusTip) {
    return true;
  }
  return QMainWindow::event(event);
}

// Runs before the window is on the screen, so that a first start's disclaimer comes first.
void MainWindow::showEvent(QShowEvent* event) {
  if (!shown_) {
    shown_ = true;
    Guarded([this] { onShown(); });
  }
  QMainWindow::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  // During a reception the progress window's cancel button is the way out; it comes to the
  // front, so that the program does not look frozen.
  if (transferSession_->Running()) {
    Guarded([this] { BringProgressWindowToFront(); });
  } else {
    Guarded([this, event] { onCloseRequested(*event); });
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool logFileField = watched == ui_->logFilePathEdit;
  if (!logFileField && watched != ui_->logbookProgramPathEdit) {
    return QMainWindow::eventFilter(watched, event);
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    // The field takes the click first, so that the selection made here stays.
    static_cast<QObject*>(watched)->event(event);
    Guarded([this, logFileField] {
      logFileField ? onLogFilePathClicked() : onLogbookProgramPathClicked();
    });
    return true;
  }
  if (event->type() == QEvent::KeyPress && IsEnter(*static_cast<QKeyEvent*>(event))) {
    Guarded([this, logFileField] {
      logFileField ? onLogFilePathKeyPressed() : onLogbookProgramPathKeyPressed();
    });
    return true;
  }
  return false;
}

void MainWindow::onShown() {
  ShowPresentPorts();
  LoadSettings();
}

// During a reception nothing here takes input; the keys go to the progress window.
void MainWindow::onActivated() {
  if (transferSession_->Running()) {
    BringProgressWindowToFront();
  } else {
    FocusTransferButton();
  }
}

void MainWindow::onCloseRequested(QCloseEvent& event) {
  TakePathsFromFields();
  if (!settings_.logFilePath.empty()) {
    SaveSettings();
    transferSession_->ClosePort();
  }
  event.accept();
  emit programEndRequested();
}

void MainWindow::onPortButtonClicked(int number) {
  ChoosePort(number);
}

// A transfer has the port buttons disabled and puts them back as they were; they are checked
// again once it has ended.
void MainWindow::onPortsMayHaveChanged() {
  if (transferSession_->Running()) {
    portsChangedDuringTransfer_ = true;
    return;
  }
  ShowPresentPorts();
}

void MainWindow::onLogFilePathClicked() {
  ui_->logFilePathEdit->selectAll();
}

void MainWindow::onLogbookProgramPathClicked() {
  ui_->logbookProgramPathEdit->selectAll();
}

void MainWindow::onLogFilePathKeyPressed() {
  settings_.logFilePath = ToString(ui_->logFilePathEdit->text());
  FocusTransferButton();
}

void MainWindow::onLogbookProgramPathKeyPressed() {
  settings_.logbookProgramPath = ToString(ui_->logbookProgramPathEdit->text());
  FocusTransferButton();
  ForgetInvalidProgramPath();
}

void MainWindow::onLogFilePathTriggered() {
  settings_.logFilePath = ChooseFile(*this, FileKind::Logbook, settings_.logFilePath);
  ui_->logFilePathEdit->setText(ToQString(settings_.logFilePath));
}

void MainWindow::onLogbookProgramPathTriggered() {
  settings_.logbookProgramPath = ChooseFile(*this, FileKind::Program, settings_.logbookProgramPath);
  ui_->logbookProgramPathEdit->setText(ToQString(settings_.logbookProgramPath));
  ForgetInvalidProgramPath();
}

void MainWindow::ConnectChoice(QAction& item, const ChoiceFile& choice, bool& setting) {
  connect(&item, &QAction::triggered, this, [this, &choice, &setting](bool checked) {
    Guarded([this, &choice, &setting, checked] { onChoiceTriggered(choice, setting, checked); });
  });
}

// Saved at once and on its own, so that it holds whatever becomes of YARO.CFG.
void MainWindow::onChoiceTriggered(const ChoiceFile& choice, bool& setting, bool checked) {
  setting = checked;
  WriteChoice(settings_, choice, checked);
}

// In the status line, behind the dive list, with a failure to archive if there was one.
void MainWindow::ShowNewDives(int count) {
  const QString line = TranslatedText(NewDivesTextForm(count)).arg(count);
  statusBar()->showMessage(archiveFailure_.isEmpty() ? line : line + " – " + archiveFailure_);
}

// An archived download into a new logbook, at the path of the field, as a transfer would write it.
void MainWindow::onReopenTriggered() {
  TakePathsFromFields();
  if (settings_.logFilePath.empty() || settings_.logFilePath == kLogFilePrompt) {
    ShowMessage(TranslatedText(kNoLogFileMessage));
    return;
  }
  const std::string chosen = ChooseArchivedDownload(*this, ArchiveFolder().string());
  if (chosen.empty()) {
    return;
  }
  ReopenedDownload download;
  try {
    if (IsUddfFileName(chosen)) {
      const std::optional<ReopenedDownload> fromUddf =
          ReadUddfDownload(chosen, [this](const QStringList& dumps) { return ChooseDump(dumps); });
      if (!fromUddf) {
        return;
      }
      download = *fromUddf;
    } else {
      download = ReadArchivedDownload(chosen);
    }
  } catch (const YaroError& error) {
    ShowMessage(TranslatedText(SentenceText(error.Text())));
    return;
  }
  if (download.recordProblem) {
    ShowMessage(TranslatedText(SentenceText(*download.recordProblem)) + "\n" +
                tr("Die Übertragungszeit wird dem Dateinamen entnommen."));
  }
  std::vector<RememberedMerge> merges;
  if (!download.merges.empty() && AskToApplyMerges()) {
    merges = download.merges;
  }
  transferSession_->Reopen(settings_, download.image, download.transferTime, merges, chosen,
                           IsUddfFileName(chosen) ? "" : chosen);
}

// A UDDF file of the whole logbook carries a dump for each download it took dives from.
std::optional<int> MainWindow::ChooseDump(const QStringList& dumps) {
  QInputDialog dialog(this);
  dialog.setObjectName("dumpChoiceDialog");
  dialog.setWindowTitle(ApplicationTitle());
  dialog.setLabelText(
      tr("Die Datei enthält mehrere Speicherabbilder. Welches soll geöffnet werden?"));
  dialog.setComboBoxItems(dumps);
  dialog.setComboBoxEditable(false);
  if (ShowModal(dialog) != QDialog::Accepted) {
    return std::nullopt;
  }
  return static_cast<int>(dumps.indexOf(dialog.textValue()));
}

// Read anew at each opening, so that the downloads archived since are in it.
void MainWindow::onLogbookTriggered() {
  logbookWindow_->ShowArchive(ArchiveFolder());
  ShowWindow(*logbookWindow_);
  logbookWindow_->raise();
  logbookWindow_->activateWindow();
}

// Yes makes them again; No shows the list as it came, for the diver to merge anew.
bool MainWindow::AskToApplyMerges() {
  QMessageBox box(QMessageBox::Question, ApplicationTitle(),
                  tr("Die damals gemachten Zusammenfassungen wieder anwenden?"),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setDefaultButton(QMessageBox::Yes);
  return ShowModal(box) == QMessageBox::Yes;
}

void MainWindow::onAboutTriggered() {
  ShowModal(*aboutBox_);
}

void MainWindow::onDisclaimerTriggered() {
  ShowModal(*disclaimerDialog_);
}

void MainWindow::onExitTriggered() {
  TakePathsFromFields();
  if (!settings_.logFilePath.empty()) {
    SaveSettings();
  }
  transferSession_->ClosePort();
  emit programEndRequested();
}

void MainWindow::LoadSettings() {
  settings_.exeDir =
      ToString(QDir::toNativeSeparators(QFileInfo(executablePath_).absolutePath() + '/'));
  settings_.settingsDir = SettingsFolder(settings_.exeDir);
  LoadChoice(*ui_->uddfAction, kUddfChoice, settings_.uddfExport);
  LoadChoice(*ui_->archiveAction, kArchiveChoice, settings_.archiveTransfers);
  LoadChoice(*ui_->onlyNewAction, kOnlyNewChoice, settings_.onlyNewDives);
  if (SettingsFileExists(settings_)) {
    ReadSettingsFile(settings_);
    ui_->logFilePathEdit->setText(ToQString(settings_.logFilePath));
    ui_->logbookProgramPathEdit->setText(ToQString(settings_.logbookProgramPath));
    RestoreSavedPort();
  } else {
    ShowModal(*disclaimerDialog_);
    settings_.comPortNumber = 0;
  }
}

void MainWindow::LoadChoice(QAction& item, const ChoiceFile& choice, bool& setting) {
  setting = ReadChoice(settings_, choice);
  item.setChecked(setting);
}

void MainWindow::SaveSettings() {
  WriteSettingsFile(settings_);
}

// Ports above COM4 have no button. COM1's button is always enabled, so that a transfer on a
// machine without a port found tells why it cannot start. A chosen port that is gone stays
// chosen, its button disabled, as a loaded port without a button does.
void MainWindow::ShowPresentPorts() {
  for (const ComPort& port : ComPorts(LinkFolders(), SystemSerialPorts())) {
    QRadioButton* button = PortButton(port.number);
    if (button == nullptr) {
      continue;
    }
    button->setEnabled(port.present || port.number == kFirstComPort);
    button->setToolTip(TranslatedText(ComPortDescription(port)));
    if (port.number == settings_.comPortNumber && button->isChecked()) {
      ShowChosenPort(port);
    }
  }
}

// One line in the status bar: "COM2: FT232R USB UART – /dev/ttyUSB0".
void MainWindow::ShowChosenPort(const ComPort& port) {
  statusBar()->showMessage("COM" + QString::number(port.number) + ": " +
                           TranslatedText(ComPortDescription(port)));
}

std::vector<std::filesystem::path> MainWindow::LinkFolders() const {
  return ComLinkFolders(ToString(QFileInfo(executablePath_).absolutePath()));
}

// A COM link pointed at another device changes its folder, not the system's.
QStringList MainWindow::WatchedLinkFolders() const {
  QStringList folders;
  for (const std::filesystem::path& folder : LinkFolders()) {
    folders.append(QString::fromStdString(folder.string()));
  }
  return folders;
}

// Checking the button counts as the user's click on it.
void MainWindow::RestoreSavedPort() {
  QRadioButton* button = PortButton(settings_.comPortNumber);
  if (button != nullptr && button->isEnabled()) {
    button->setChecked(true);
    ChoosePort(settings_.comPortNumber);
  }
}

// The button of COM 1 to COM 4, or none for another number.
QRadioButton* MainWindow::PortButton(int number) const {
  const std::array<QRadioButton*, 4> buttons = {ui_->com1Button, ui_->com2Button, ui_->com3Button,
                                                ui_->com4Button};
  return number >= 1 && number <= 4 ? buttons[static_cast<std::size_t>(number - 1)] : nullptr;
}

void MainWindow::ChoosePort(int number) {
  settings_.comPortNumber = number;
  ShowChosenPort(FindComPort(number, LinkFolders()));
  FocusTransferButton();
}

// A port that cannot be opened is no longer chosen; a number without a button stays.
void MainWindow::UncheckPortButton(int number) {
  QRadioButton* button = PortButton(number);
  if (button == nullptr) {
    return;
  }
  // An exclusive group never lets its checked button go on its own.
  button->setAutoExclusive(false);
  button->setChecked(false);
  button->setAutoExclusive(true);
  settings_.comPortNumber = 0;
  statusBar()->clearMessage();
}

void MainWindow::FocusTransferButton() {
  ui_->transferButton->setFocus();
}

// Only while it is on the screen: after the reception the dive list is in front, and Qt brings
// that one forward itself.
void MainWindow::BringProgressWindowToFront() {
  if (progressWindow_->isVisible()) {
    progressWindow_->BringToFront();
  }
}

void MainWindow::TakePathsFromFields() {
  settings_.logFilePath = ToString(ui_->logFilePathEdit->text());
  settings_.logbookProgramPath = ToString(ui_->logbookProgramPathEdit->text());
}

// A directory does not count as a program.
void MainWindow::ForgetInvalidProgramPath() {
  if (!FileExists(settings_.logbookProgramPath)) {
    ShowMessage(TranslatedText(kInvalidPathMessage));
    settings_.logbookProgramPath.clear();
    ui_->logbookProgramPathEdit->clear();
  }
}

// Its own process, without a shell: the path is one argument, whatever characters it holds.
// A program that cannot be started gives no message.
void MainWindow::StartLogbookProgram() {
  QProcess::startDetached(ToQString(settings_.logbookProgramPath),
                          {ToQString(settings_.logFilePath)});
}

}  // namespace yaro
