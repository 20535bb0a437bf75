// The main window: the serial port, the two paths, the transfer button and the menu.
#pragma once

#include <QFileDialog>
#include <QMainWindow>
#include <QRadioButton>
#include <QString>
#include <array>
#include <memory>

#include "platform/serial_port.h"
#include "transfer/shared_state.h"

namespace Ui {
class MainWindow;
}

namespace yaro {

class InformationDialog;
class ProgressWindow;
class DiveListDialog;

inline constexpr const char* kLogFilePrompt = "Pfad zur .log Datei eingeben !";

class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // ExeDir, the settings file and the COM links are those of the executable's folder.
  MainWindow(SharedState& state, QString executablePath);
  ~MainWindow() override;

  // The other windows, created after this one.
  void SetWindows(InformationDialog& aboutBox, ProgressWindow& progressWindow,
                  InformationDialog& disclaimerDialog, DiveListDialog& diveListDialog);

 signals:
  // The program is to end: the event loop stops once the handler has returned.
  void ApplicationEnd();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class ControlsLock;

  void onShown();
  void onActivated();
  void onCloseRequested(QCloseEvent& event);
  void onPortButtonClicked(int number);
  void onLogFilePathClicked();
  void onLogbookProgramPathClicked();
  // Enter in the field.
  void onLogFilePathKeyPressed();
  void onLogbookProgramPathKeyPressed();
  void onLogFilePathTriggered();
  void onLogbookProgramPathTriggered();
  void onAboutTriggered();
  void onDisclaimerTriggered();
  void onExitTriggered();
  void onTransferClicked();

  void LoadSettings();
  void SaveSettings();

  void EnablePortButtons();
  void RestoreSavedPort();
  QRadioButton* PortButton(int number) const;
  void ChoosePort(int number);
  void UncheckPortButton(int number);
  void FocusTransferButton();
  void BringProgressWindowToFront();
  void TakePathsFromFields();
  void ForgetInvalidProgramPath();
  void StartLogbookProgram();

  SharedState& state_;
  const QString executablePath_;
  std::unique_ptr<Ui::MainWindow> ui_;
  SerialPort serialPort_;
  QFileDialog* logFileDialog_;
  QFileDialog* logbookProgramDialog_;
  InformationDialog* aboutBox_ = nullptr;
  ProgressWindow* progressWindow_ = nullptr;
  InformationDialog* disclaimerDialog_ = nullptr;
  DiveListDialog* diveListDialog_ = nullptr;
  bool shown_ = false;
  bool transferRunning_ = false;
};

}  // namespace yaro
