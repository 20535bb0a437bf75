// yaro-cli ports: COM1 to COM4 as the desktop's port buttons offer them, each with its device,
// its description and whether it is present.
#pragma once

#include <iosfwd>

namespace yaro::cli {

// Prints one line per port, "COM1  vorhanden        FT232R USB UART – /dev/ttyUSB0", a link
// that pins the port named behind it. Returns the exit code; a failed printout is told on err.
int RunPorts(std::ostream& out, std::ostream& err);

}  // namespace yaro::cli
