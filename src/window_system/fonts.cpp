#include "window_system/fonts.h"

#include <QFont>
#include <QStringList>

namespace yaro {

void InstallFontSubstitutes() {
  // Used only where the named family is not installed.
  QFont::insertSubstitutions("MS Sans Serif", QStringList{"Microsoft Sans Serif", "Liberation Sans",
                                                          "Arial", "DejaVu Sans"});
  QFont::insertSubstitutions("Comic Sans MS",
                             QStringList{"Comic Neue", "Liberation Sans", "DejaVu Sans"});
  QFont::insertSubstitutions("Courier New", QStringList{"Liberation Mono", "DejaVu Sans Mono"});
}

}  // namespace yaro
