// yaro: the desktop program.
#include <QApplication>
#include <QLocale>
#include <cerrno>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/program.h"
#include "files/system_reason.h"
#include "program_version/program_version.h"
#include "regional/text_language.h"
#include "window_system/application_setup.h"

namespace {

// Printed without a window, so that it works where no display is; a failed write is an error.
int PrintVersion() {
  errno = 0;
  std::cout << "yaro " << yaro::ProgramVersion() << "\n" << std::flush;
  if (std::cout) {
    return 0;
  }
  std::cerr << "Die Ausgabe kann nicht geschrieben werden: "
            << (errno != 0 ? yaro::SystemReason(errno) : "Schreibfehler") << ".\n";
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    return PrintVersion();
  }
  // Before the window system is reached, so that a wrong value is told where no display is.
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const yaro::LanguageOption language = yaro::TakeLanguageOption(arguments);
  if (!language.error.empty()) {
    std::cerr << "yaro: " << language.error << "\n\nAufruf: yaro [--language de|en]\n";
    return 2;
  }
  QApplication application(argc, argv);
  yaro::PrepareApplication(
      application, yaro::ChooseUiLanguage(QLocale::system().uiLanguages(), language.language));

  yaro::Program program(QCoreApplication::applicationFilePath());
  QObject::connect(&program.mainWindow, &yaro::MainWindow::programEndRequested, &application,
                   [] { QCoreApplication::exit(0); });
  program.Start();
  QApplication::exec();
  return 0;
}
