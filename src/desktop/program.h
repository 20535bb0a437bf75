// The running program: the settings, the five windows, created hidden in the order of the
// start-up, and the transfer session, all living until the program ends.
#pragma once

#include <QString>
#include <QStringList>

#include "desktop/dive_list_dialog.h"
#include "desktop/information_dialog.h"
#include "desktop/main_window.h"
#include "desktop/progress_window.h"
#include "desktop/transfer_session.h"
#include "serial/serial_port_watcher.h"
#include "settings/settings.h"

namespace yaro {

class Program {
 public:
  // exeDir is the folder of executablePath; the main window watches portFolders for ports that
  // come and go.
  explicit Program(const QString& executablePath,
                   const QStringList& portFolders = SerialPortWatcher::SystemFolders());
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Shows the main window; its show handler enables the port buttons and loads the settings,
  // or shows the disclaimer at a first start.
  void Start();

  Settings settings;
  MainWindow mainWindow;
  InformationDialog aboutBox;
  ProgressWindow progressWindow;
  InformationDialog disclaimerDialog;
  DiveListDialog diveListDialog;
  TransferSession transferSession;
};

}  // namespace yaro
