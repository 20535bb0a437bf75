#include "shell/program.h"

#include "platform/modal_show.h"

namespace yaro {

Program::Program(const QString& executablePath)
    : Form1(State, executablePath),
      AboutBox(&Form1),
      Form2(State, &Form1),
      Form3(&Form1),
      Form4(State, &Form1) {
  Form1.SetWindows(AboutBox, Form2, Form3, Form4);
}

void Program::Start() {
  ShowWindow(Form1);
}

}  // namespace yaro
