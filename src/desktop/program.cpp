/*
 * Creates the main window first, passes it to the other four windows, and hands it the ones it
 * works with afterwards through SetWindows, once they exist; Start then shows it.
 */
#include "desktop/program.h"

#include "window_system/modal_show.h"

namespace yaro {

Program::Program(const QString& executablePath, const QStringList& portFolders)
    : mainWindow(settings, executablePath, portFolders),
      aboutBox(InformationDialog::Form::AboutBox, &mainWindow),
      progressWindow(&mainWindow),
      disclaimerDialog(InformationDialog::Form::Disclaimer, &mainWindow),
      diveListDialog(&mainWindow),
      transferSession(progressWindow, diveListDialog) {
  mainWindow.SetWindows(aboutBox, progressWindow, disclaimerDialog, transferSession);
}

void Program::Start() {
  ShowWindow(mainWindow);
}

}  // namespace yaro
