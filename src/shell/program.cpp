#include "shell/program.h"

#include "platform/modal_show.h"

namespace yaro {

Program::Program(const QString& executablePath)
    : Form1(State, executablePath),
      aboutBox(InformationDialog::Form::AboutBox, &Form1),
      progressWindow(State, &Form1),
      disclaimerDialog(InformationDialog::Form::Disclaimer, &Form1),
      diveListDialog(State, &Form1) {
  Form1.SetWindows(aboutBox, progressWindow, disclaimerDialog, diveListDialog);
}

void Program::Start() {
  ShowWindow(Form1);
}

}  // namespace yaro
