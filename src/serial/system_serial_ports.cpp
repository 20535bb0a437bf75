/*
 * Lists the ports that Qt reports and, except on Windows, gives each its udev link name. The
 * device and each link are resolved to a canonical path, and the two match when those paths are
 * equal.
 */
#include "serial/system_serial_ports.h"

#include <QSerialPortInfo>

namespace yaro {

std::filesystem::path ResolvedDevicePath(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::canonical(path, error);
  return error ? path : resolved;
}

std::string ByIdName(const std::filesystem::path& device, const std::filesystem::path& byIdFolder) {
  const std::filesystem::path wanted = ResolvedDevicePath(device);
  std::string found;
  std::error_code error;
  // A folder that cannot be opened or read further sets error and ends the loop; a name found
  // before that is still returned.
  for (std::filesystem::directory_iterator entry(byIdFolder, error);
       !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // Directories come in no fixed order, so the smallest name is kept to give the same answer
    // each time.
    if (ResolvedDevicePath(entry->path()) == wanted && (found.empty() || name < found)) {
      found = name;
    }
  }
  return found;
}

std::vector<SystemSerialPort> SystemSerialPorts(const std::filesystem::path& byIdFolder) {
  std::vector<SystemSerialPort> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef _WIN32
    (void)byIdFolder;
    ports.push_back({info.portName().toStdString(), "", info.description().toStdString()});
#else
    const std::string device = info.systemLocation().toStdString();
    ports.push_back({device, ByIdName(device, byIdFolder), info.description().toStdString()});
#endif
  }
  return ports;
}

}  // namespace yaro
