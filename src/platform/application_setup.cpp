#include "platform/application_setup.h"

#include "platform/enter_key.h"
#include "platform/fonts.h"
#include "platform/qt_translation.h"

namespace yaro {

void PrepareApplication(QApplication& application) {
  InstallFontSubstitutes();
  InstallGermanQtTranslation(application);
  InstallEnterPressesButtons(application);
  QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace yaro
