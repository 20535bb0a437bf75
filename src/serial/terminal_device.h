// Whether a path leads to a serial line, told without opening it: opening a terminal raises its
// modem lines, and opening some other devices (a watchdog, a tape) does something of its own.
#pragma once

#include <filesystem>

namespace yaro {

enum class DeviceKind {
  Missing,   // nothing there, or a link that leads nowhere
  Terminal,  // a character device of the terminal kind: a serial port, an adapter, a pty
  Other,     // a file, a folder, a FIFO, /dev/null, the pty master, /dev/tty
};

// The kind of what path leads to, its links followed. On Linux the device number decides, by
// the kernel's list of terminal drivers; where that list cannot be read, and on other systems,
// every character device counts as a terminal and the opening tells the rest.
DeviceKind KindOfDevice(const std::filesystem::path& path);

}  // namespace yaro
