/*
 * Sets up a QApplication in one call, from fonts and translations to key handling, focus, colours
 * and window roles.
 */
#include "window_system/application_setup.h"

#include "window_system/context_menu_key.h"
#include "window_system/enter_key.h"
#include "window_system/fixed_text_colour.h"
#include "window_system/fonts.h"
#include "window_system/qt_translation.h"
#include "window_system/readable_radio_dot.h"
#include "window_system/visible_focus.h"
#include "window_system/window_roles.h"

namespace yaro {

void PrepareApplication(QApplication& application, UiLanguage language) {
  InstallFontSubstitutes();
  InstallTranslations(application, language);
  InstallEnterPressesButtons(application);
  InstallShiftF10OpensContextMenus(application);
  InstallVisibleFocus(application);
  InstallFixedTextColours(application);
  InstallReadableRadioDots(application);
  InstallWindowRoles();
  // Qt would otherwise end the event loop when the last window closes; now the application runs
  // until it is told to quit.
  QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace yaro
