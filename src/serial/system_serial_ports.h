// The serial ports that the system reports, each with the name udev gives a plugged-in adapter.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace yaro {

// Where udev puts a link for each plugged-in serial adapter, named after the adapter itself
// (maker, model, serial number), so the same adapter keeps its name from one plug-in to the next.
inline constexpr const char* kSerialByIdFolder = "/dev/serial/by-id";

struct SystemSerialPort {
  // The port's path, /dev/ttyUSB0 (on Windows its name, COM3).
  std::string device;
  // Its link's name in the by-id folder; empty for a built-in port.
  std::string byIdName;
  // What Qt says it is, "FT232R USB UART"; often empty for a built-in port.
  std::string description;
};

// The path with its links followed, or the path itself when it leads nowhere: two names of one
// device compare equal so.
std::filesystem::path ResolvedDevicePath(const std::filesystem::path& path);

// The name of the link in byIdFolder that leads to device, the first by name when several do;
// empty when none does or the folder is not there.
std::string ByIdName(const std::filesystem::path& device, const std::filesystem::path& byIdFolder);

// Qt's list of serial ports, which leaves out the kernel's /dev/ttyS entries without a UART
// behind them, each with its name in byIdFolder.
std::vector<SystemSerialPort> SystemSerialPorts(
    const std::filesystem::path& byIdFolder = kSerialByIdFolder);

}  // namespace yaro
