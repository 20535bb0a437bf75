/*
 * Makes the main window the parent of the four others, then hands them back to it through
 * SetWindows, which has happened by the time Start shows it.
 */
#include "shell/program.h"

#include "platform/modal_show.h"

namespace yaro {

Program::Program(const QString& executablePath)
    : mainWindow(State, executablePath),
      aboutBox(InformationDialog::Form::AboutBox, &mainWindow),
      progressWindow(State, &mainWindow),
      disclaimerDialog(InformationDialog::Form::Disclaimer, &mainWindow),
      diveListDialog(State, &mainWindow) {
  mainWindow.SetWindows(aboutBox, progressWindow, disclaimerDialog, diveListDialog);
}

void Program::Start() {
  ShowWindow(mainWindow);
}

}  // namespace yaro
