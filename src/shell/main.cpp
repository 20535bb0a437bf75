// yaro: the desktop program.
#include <QApplication>

#include "platform/enter_key.h"
#include "platform/fonts.h"
#include "shell/program.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  yaro::InstallFontSubstitutes();
  yaro::InstallEnterPressesButtons(application);
  // The program ends in its three ways only; closing the last visible window, as after a
  // failed save at the end of a transfer, is none of them.
  QApplication::setQuitOnLastWindowClosed(false);

  yaro::Program program(QCoreApplication::applicationFilePath());
  QObject::connect(&program.Form1, &yaro::TForm1::ApplicationEnd, &application,
                   [] { QCoreApplication::exit(0); });
  program.Start();
  QApplication::exec();
  return 0;
}
