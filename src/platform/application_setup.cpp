/*
 * Applies the application-wide Qt setup to the one QApplication passed in; afterwards closing the
 * last window no longer ends the event loop, so quitting takes an explicit call.
 */
#include "platform/application_setup.h"

#include "platform/enter_key.h"
#include "platform/fixed_text_colour.h"
#include "platform/fonts.h"
#include "platform/qt_translation.h"
#include "platform/visible_focus.h"

namespace yaro {

void PrepareApplication(QApplication& application) {
  InstallFontSubstitutes();
  InstallGermanQtTranslation(application);
  InstallEnterPressesButtons(application);
  InstallVisibleFocus(application);
  InstallFixedTextColours(application);
  QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace yaro
