// The dot of a checked radio button that is switched off (a chosen port that has gone): Qt's
// styles draw it in the palette's disabled text, which on the indicator's inside reaches less
// than 3:1 (about 1.4:1 on a dark palette), so the diver could not tell which port is chosen.
#pragma once

#include <QApplication>

namespace yaro {

// The application's style, kept, draws that dot in the enabled text's colour; the button's
// caption still shows it switched off.
void InstallReadableRadioDots(QApplication& application);

}  // namespace yaro
