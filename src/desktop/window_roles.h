// The roles a screen reader tells the windows by. Qt gives a plain top-level widget the role of a
// filler, which a screen reader does not announce as a window: the progress window and the
// profile window are dialogs, the Tauchbuch a window of its own.
#pragma once

namespace yaro {

// Once for the program; later calls change nothing.
void InstallWindowRoles();

}  // namespace yaro
