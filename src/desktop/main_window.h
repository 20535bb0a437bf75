// The main window: the port buttons, the two paths, the transfer button and the menu. It shows
// what a transfer came to; the transfer session runs it.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "serial/com_ports.h"
#include "serial/serial_port_watcher.h"
#include "settings/settings.h"
#include "transfer/transfer_sequence.h"

namespace Ui {
class MainWindow;
}

namespace yaro {

class InformationDialog;
class LogbookWindow;
class ProgressWindow;
class TransferSession;
struct ChoiceFile;
struct TransferReport;

// The log path field's text until a path is given; a transfer takes it for no path.
inline constexpr const char* kLogFilePrompt =
    QT_TRANSLATE_NOOP("yaro::MainWindow", "Pfad zur .log Datei eingeben !");

class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // exeDir is the executable's folder; the COM links lie there or in the user's configuration
  // folder, the settings file in SettingsFolder. A change in one of portFolders has the port
  // buttons checked again.
  MainWindow(Settings& settings, QString executablePath,
             const QStringList& portFolders = SerialPortWatcher::SystemFolders());
  ~MainWindow() override;

  // The other windows, created after this one, and the session that runs the transfers.
  void SetWindows(InformationDialog& aboutBox, ProgressWindow& progressWindow,
                  InformationDialog& disclaimerDialog, TransferSession& transferSession);

 signals:
  // The program is to end: the event loop stops once the handler has returned.
  void programEndRequested();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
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
  // A checkable entry of the options menu whose choice is kept in a file of its own.
  void ConnectChoice(QAction& item, const ChoiceFile& choice, bool& setting);
  void onChoiceTriggered(const ChoiceFile& choice, bool& setting, bool checked);
  void ShowNewDives(int count);
  void onReopenTriggered();
  bool AskToApplyMerges();
  std::optional<int> ChooseDump(const QStringList& dumps);
  void onLogbookTriggered();
  void onAboutTriggered();
  void onDisclaimerTriggered();
  void onExitTriggered();
  void onTransferClicked();
  void onTransferEnded(const TransferReport& report);
  void onTransferFailed(const QString& reason);
  void ShowTransferRunning(bool running);
  void ShowOutcome(const TransferReport& report);

  void LoadSettings();
  void LoadChoice(QAction& item, const ChoiceFile& choice, bool& setting);
  void SaveSettings();

  void onPortsMayHaveChanged();
  void ShowPresentPorts();
  void ShowChosenPort(const ComPort& port);
  std::vector<std::filesystem::path> LinkFolders() const;
  QStringList WatchedLinkFolders() const;
  void RestoreSavedPort();
  QRadioButton* PortButton(int number) const;
  void ChoosePort(int number);
  void UncheckPortButton(int number);
  void FocusTransferButton();
  void BringProgressWindowToFront();
  void TakePathsFromFields();
  void ForgetInvalidProgramPath();
  void StartLogbookProgram();

  Settings& settings_;
  const QString executablePath_;
  std::unique_ptr<Ui::MainWindow> ui_;
  InformationDialog* aboutBox_ = nullptr;
  ProgressWindow* progressWindow_ = nullptr;
  InformationDialog* disclaimerDialog_ = nullptr;
  TransferSession* transferSession_ = nullptr;
  LogbookWindow* logbookWindow_;  // a window of its own, owned by this one
  SerialPortWatcher portWatcher_;
  bool shown_ = false;
  bool portsChangedDuringTransfer_ = false;
  std::array<bool, 8> enabledBeforeTransfer_{};  // the controls a transfer disables
  QString archiveFailure_;  // this transfer's, kept beside the number of new dives
};

}  // namespace yaro
