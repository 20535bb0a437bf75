// The fixed texts that the forms colour navy ("Quenmar", the hint lines): navy on a light palette,
// where it reads well, and a light blue of the same hue on a dark one, where navy is lost.
#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace yaro {

// A dark palette: its text lighter than its window.
bool IsDarkPalette(const QPalette& palette);

// Navy, or its light blue when the palette's text is lighter than its window.
QColor FixedTextColour(const QPalette& palette);

// Every label whose form colours it navy takes the colour for its window's palette when shown.
void InstallFixedTextColours(QApplication& application);

}  // namespace yaro
