// The roles a screen reader tells the windows by. Qt gives a window made of a plain QWidget the
// role of a filler, which a screen reader does not announce as a window: such a window is a
// dialog when the window system shows it as one, else a window of its own.
#pragma once

namespace yaro {

// Before the first window is made, whose role would otherwise be taken as Qt's.
void InstallWindowRoles();

}  // namespace yaro
