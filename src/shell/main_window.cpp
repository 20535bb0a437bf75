#include "shell/main_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>

#include "platform/atomic_file.h"
#include "platform/auto_size_labels.h"
#include "platform/com_ports.h"
#include "platform/handler_guard.h"
#include "platform/message_box.h"
#include "platform/modal_show.h"
#include "platform/window_border.h"
#include "shell/information_dialog.h"
#include "shell/settings_file.h"
#include "ui_main_window.h"

namespace yaro {

namespace {

constexpr const char* kInvalidPathMessage = "Ungültige Pfadangabe !";

// On Windows "*.*" matches every file; elsewhere it would hide the files without an extension,
// which is how programs are named there.
#ifdef _WIN32
constexpr const char* kAllFilesFilter = "Alle Dateien (*.*)";
#else
constexpr const char* kAllFilesFilter = "Alle Dateien (*)";
#endif

std::string ToString(const QString& text) {
  return text.toStdString();
}

QString ToQString(const std::string& text) {
  return QString::fromStdString(text);
}

bool IsEnter(const QKeyEvent& key) {
  return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Shows the dialog preset with the path; returns the chosen path, or the preset after a cancel.
std::string ChooseFile(QFileDialog& dialog, const QString& title, const QString& filter,
                       const std::string& preset) {
  dialog.setWindowTitle(title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({filter, kAllFilesFilter});
  dialog.selectNameFilter(filter);
  dialog.selectFile(ToQString(preset));
  if (ShowModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return preset;
  }
  return ToString(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

}  // namespace

TForm1::TForm1(SharedState& state, QString executablePath)
    : state_(state),
      executablePath_(std::move(executablePath)),
      ui_(std::make_unique<Ui::TForm1>()),
      OpenDialog1(new QFileDialog(this)),
      OpenDialog2(new QFileDialog(this)) {
  ui_->setupUi(this);
  SetBorder(*this, Border::MainWindow);
  AutoSizeLabels(*ui_->centralwidget);
  OpenDialog1->setObjectName("OpenDialog1");
  OpenDialog2->setObjectName("OpenDialog2");

  const auto handle = [this](void (TForm1::*handler)()) {
    return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
  };
  connect(ui_->BtnTransfer, &QPushButton::clicked, this, handle(&TForm1::BtnTransferClick));
  connect(ui_->RadioButton1, &QRadioButton::clicked, this, handle(&TForm1::RadioButton1Click));
  connect(ui_->RadioButton2, &QRadioButton::clicked, this, handle(&TForm1::RadioButton2Click));
  connect(ui_->RadioButton3, &QRadioButton::clicked, this, handle(&TForm1::RadioButton3Click));
  connect(ui_->RadioButton4, &QRadioButton::clicked, this, handle(&TForm1::RadioButton4Click));
  connect(ui_->PfadLogbuch1, &QAction::triggered, this, handle(&TForm1::LogbookClick));
  connect(ui_->PfadProgramm1, &QAction::triggered, this, handle(&TForm1::ProgamClick));
  connect(ui_->Beenden1, &QAction::triggered, this, handle(&TForm1::Beenden1Click));
  connect(ui_->Info2, &QAction::triggered, this, handle(&TForm1::Info2Click));
  connect(ui_->Disclaimer, &QAction::triggered, this, handle(&TForm1::DisclaimerClick));
  ui_->Edit1->installEventFilter(this);
  ui_->Edit2->installEventFilter(this);
}

TForm1::~TForm1() = default;

void TForm1::SetWindows(InformationDialog& aboutBox, ProgressWindow& progressWindow,
                        InformationDialog& disclaimerDialog, DiveListDialog& diveListDialog) {
  aboutBox_ = &aboutBox;
  progressWindow_ = &progressWindow;
  disclaimerDialog_ = &disclaimerDialog;
  diveListDialog_ = &diveListDialog;
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    Guarded([this] { FormActivate(); });
  }
  return QMainWindow::event(event);
}

// Runs before the window is on the screen, so that a first start's disclaimer comes first.
void TForm1::showEvent(QShowEvent* event) {
  if (!shown_) {
    shown_ = true;
    Guarded([this] { FormShow(); });
  }
  QMainWindow::showEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  event->ignore();
  // During a reception the progress window's cancel button is the way out.
  if (!transferRunning_) {
    Guarded([this, event] { FormClose(*event); });
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  const bool edit1 = watched == ui_->Edit1;
  if (!edit1 && watched != ui_->Edit2) {
    return QMainWindow::eventFilter(watched, event);
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    // The field takes the click first, so that the selection made here stays.
    static_cast<QObject*>(watched)->event(event);
    Guarded([this, edit1] { edit1 ? Edit1Click() : Edit2Click(); });
    return true;
  }
  if (event->type() == QEvent::KeyPress && IsEnter(*static_cast<QKeyEvent*>(event))) {
    Guarded([this, edit1] { edit1 ? Edit1KeyPress() : Edit2KeyPress(); });
    return true;
  }
  return false;
}

void TForm1::FormShow() {
  EnablePortButtons();
  LoadSettings();
}

void TForm1::FormActivate() {
  FocusTransferButton();
}

void TForm1::FormClose(QCloseEvent& event) {
  TakePathsFromFields();
  if (!state_.LogFilePath.empty()) {
    SaveSettings();
    ApdComPort1.SetOpen(false);
  }
  event.accept();
  emit ApplicationEnd();
}

void TForm1::RadioButton1Click() {
  ChoosePort(1);
}

void TForm1::RadioButton2Click() {
  ChoosePort(2);
}

void TForm1::RadioButton3Click() {
  ChoosePort(3);
}

void TForm1::RadioButton4Click() {
  ChoosePort(4);
}

void TForm1::Edit1Click() {
  ui_->Edit1->selectAll();
}

void TForm1::Edit2Click() {
  ui_->Edit2->selectAll();
}

void TForm1::Edit1KeyPress() {
  state_.LogFilePath = ToString(ui_->Edit1->text());
  FocusTransferButton();
}

void TForm1::Edit2KeyPress() {
  state_.LogbookProgramPath = ToString(ui_->Edit2->text());
  FocusTransferButton();
  ForgetInvalidProgramPath();
}

void TForm1::LogbookClick() {
  state_.LogFilePath =
      ChooseFile(*OpenDialog1, "Logbook auswählen", "Logbook (*.log)", state_.LogFilePath);
  ui_->Edit1->setText(ToQString(state_.LogFilePath));
}

void TForm1::ProgamClick() {
  state_.LogbookProgramPath =
      ChooseFile(*OpenDialog2, "Program auswählen", "Program (*.exe)", state_.LogbookProgramPath);
  ui_->Edit2->setText(ToQString(state_.LogbookProgramPath));
  ForgetInvalidProgramPath();
}

void TForm1::Info2Click() {
  ShowModal(*aboutBox_);
}

void TForm1::DisclaimerClick() {
  ShowModal(*disclaimerDialog_);
}

void TForm1::Beenden1Click() {
  TakePathsFromFields();
  if (!state_.LogFilePath.empty()) {
    SaveSettings();
  }
  ApdComPort1.SetOpen(false);
  emit ApplicationEnd();
}

void TForm1::LoadSettings() {
  state_.ExeDir =
      ToString(QDir::toNativeSeparators(QFileInfo(executablePath_).absolutePath() + '/'));
  if (SettingsFileExists(state_)) {
    ReadSettingsFile(state_);
    ui_->Edit1->setText(ToQString(state_.LogFilePath));
    ui_->Edit2->setText(ToQString(state_.LogbookProgramPath));
    RestoreSavedPort();
  } else {
    ShowModal(*disclaimerDialog_);
    state_.ComPortNumber = 0;
  }
}

void TForm1::SaveSettings() {
  WriteSettingsFile(state_);
}

// Ports above COM4 have no button; no button is disabled here.
void TForm1::EnablePortButtons() {
  const std::string folder = ToString(QFileInfo(executablePath_).absolutePath());
  for (int number : PresentComPorts(folder)) {
    if (QRadioButton* button = PortButton(number)) {
      button->setEnabled(true);
    }
  }
}

// Checking the button counts as the user's click on it.
void TForm1::RestoreSavedPort() {
  QRadioButton* button = PortButton(state_.ComPortNumber);
  if (button != nullptr && button->isEnabled()) {
    button->setChecked(true);
    ChoosePort(state_.ComPortNumber);
  }
}

// The button of COM 1 to COM 4, or none for another number.
QRadioButton* TForm1::PortButton(int number) const {
  const std::array<QRadioButton*, 4> buttons = {ui_->RadioButton1, ui_->RadioButton2,
                                                ui_->RadioButton3, ui_->RadioButton4};
  return number >= 1 && number <= 4 ? buttons[static_cast<std::size_t>(number - 1)] : nullptr;
}

void TForm1::ChoosePort(int number) {
  state_.ComPortNumber = number;
  FocusTransferButton();
}

// A port that cannot be opened is no longer chosen; a number without a button stays.
void TForm1::UncheckPortButton(int number) {
  QRadioButton* button = PortButton(number);
  if (button == nullptr) {
    return;
  }
  // An exclusive group never lets its checked button go on its own.
  button->setAutoExclusive(false);
  button->setChecked(false);
  button->setAutoExclusive(true);
  state_.ComPortNumber = 0;
}

void TForm1::FocusTransferButton() {
  ui_->BtnTransfer->setFocus();
}

void TForm1::TakePathsFromFields() {
  state_.LogFilePath = ToString(ui_->Edit1->text());
  state_.LogbookProgramPath = ToString(ui_->Edit2->text());
}

// A directory does not count as a program.
void TForm1::ForgetInvalidProgramPath() {
  if (!FileExists(state_.LogbookProgramPath)) {
    ShowMessage(kInvalidPathMessage);
    state_.LogbookProgramPath.clear();
    ui_->Edit2->clear();
  }
}

// Its own process, without a shell: the path is one argument, whatever characters it holds.
// A program that cannot be started gives no message.
void TForm1::StartLogbookProgram() {
  QProcess::startDetached(ToQString(state_.LogbookProgramPath), {ToQString(state_.LogFilePath)});
}

}  // namespace yaro
