// The two boxes every window uses: the plain message box for the failures the program foresees,
// and the standard error box for everything else. Both carry the application title as caption.
#pragma once

#include <QString>
#include <QWidget>

namespace yaro {

// The executable's file name without folder and extension, its first character as it is and
// the rest in lower case.
QString ApplicationTitleOf(const QString& executablePath);

// The title of the running program.
QString ApplicationTitle();

// The text and one "OK" button; returns when the user has closed the box. The box belongs to the
// owner's window, which gets the focus back; without one, to the window that is active (or modal)
// as it opens.
void ShowMessage(const QString& text, QWidget* owner = nullptr);

// An error icon and the message with a full stop; returns when the user has closed the box.
void ShowErrorBox(const QString& message, QWidget* owner = nullptr);

}  // namespace yaro
