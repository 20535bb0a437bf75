// yaro: the desktop program.
#include <QApplication>

#include "platform/application_setup.h"
#include "shell/program.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  yaro::PrepareApplication(application);

  // Declared after application and so destroyed before it: Qt widgets need a living QApplication
  // from their construction to their end.
  yaro::Program program(QCoreApplication::applicationFilePath());
  QObject::connect(&program.mainWindow, &yaro::MainWindow::programEndRequested, &application,
                   [] { QCoreApplication::exit(0); });
  program.Start();
  QApplication::exec();
  return 0;
}
