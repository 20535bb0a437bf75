#include "serial/terminal_device.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include <fstream>
#include <sstream>
#include <string>

namespace yaro {

#ifdef _WIN32

DeviceKind KindOfDevice(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error) ? DeviceKind::Terminal : DeviceKind::Missing;
}

#else

namespace {

#ifdef __linux__
// One line per driver: name, device path, major number, minors ("64" or "0-1048575"), type.
// The "system" entries are /dev/tty, /dev/console, /dev/ptmx and /dev/tty0, which stand for some
// other terminal or make a new one; a pty master is the far end of a line, not a line.
enum class DriverAnswer { Terminal, Other, Unknown };

DriverAnswer TerminalDriverOf(unsigned major, unsigned minor) {
  std::ifstream drivers("/proc/tty/drivers");
  if (!drivers) {
    return DriverAnswer::Unknown;
  }
  std::string line;
  while (std::getline(drivers, line)) {
    std::istringstream fields(line);
    std::string name, path, minors, type;
    unsigned driverMajor = 0;
    if (!(fields >> name >> path >> driverMajor >> minors >> type) || driverMajor != major) {
      continue;
    }
    const std::size_t dash = minors.find('-');
    unsigned long first = 0;
    unsigned long last = 0;
    try {
      first = std::stoul(minors.substr(0, dash));
      last = dash == std::string::npos ? first : std::stoul(minors.substr(dash + 1));
    } catch (const std::exception&) {
      continue;
    }
    if (minor >= first && minor <= last) {
      return type.starts_with("system") || type == "pty:master" ? DriverAnswer::Other
                                                                : DriverAnswer::Terminal;
    }
  }
  return DriverAnswer::Other;
}
#endif

}  // namespace

DeviceKind KindOfDevice(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return DeviceKind::Missing;
  }
  if (!S_ISCHR(info.st_mode)) {
    return DeviceKind::Other;
  }
#ifdef __linux__
  if (TerminalDriverOf(major(info.st_rdev), minor(info.st_rdev)) == DriverAnswer::Other) {
    return DeviceKind::Other;
  }
#endif
  return DeviceKind::Terminal;
}

#endif

}  // namespace yaro
