#include "platform/application_setup.h"

#include "platform/enter_key.h"
#include "platform/fonts.h"

namespace yaro {

void PrepareApplication(QApplication& application) {
  InstallFontSubstitutes();
  InstallEnterPressesButtons(application);
  QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace yaro
