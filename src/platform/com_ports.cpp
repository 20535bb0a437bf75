#include "platform/com_ports.h"

#include <QSerialPortInfo>
#include <algorithm>

namespace yaro {

namespace {

std::string ComName(int number) {
  return "COM" + std::to_string(number);
}

// The link COMn in the program's folder, or an empty path when there is none. A link whose
// target is gone still counts: its port is then absent rather than /dev/ttyS(n-1).
std::filesystem::path ComLink(int number, const std::filesystem::path& programFolder) {
#ifdef _WIN32
  (void)number;
  (void)programFolder;
  return {};
#else
  const std::filesystem::path link = programFolder / ComName(number);
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(link, ignored))
             ? link
             : std::filesystem::path{};
#endif
}

}  // namespace

std::string ComPortDevice(int number, const std::filesystem::path& programFolder) {
  const std::filesystem::path link = ComLink(number, programFolder);
  if (!link.empty()) {
    return link.string();
  }
#ifdef _WIN32
  return ComName(number);
#else
  return "/dev/ttyS" + std::to_string(number - 1);
#endif
}

std::vector<int> PresentComPorts(const std::filesystem::path& programFolder,
                                 const std::vector<std::string>& systemPorts) {
  std::vector<int> present;
  for (int number = kFirstComPort; number <= kLastComPort; ++number) {
    const std::filesystem::path link = ComLink(number, programFolder);
    std::error_code ignored;
    const bool found = link.empty()
                           ? std::find(systemPorts.begin(), systemPorts.end(),
                                       ComPortDevice(number, programFolder)) != systemPorts.end()
                           : std::filesystem::exists(link, ignored);
    if (found) {
      present.push_back(number);
    }
  }
  return present;
}

std::vector<int> PresentComPorts(const std::filesystem::path& programFolder) {
  std::vector<std::string> systemPorts;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef _WIN32
    systemPorts.push_back(info.portName().toStdString());
#else
    systemPorts.push_back(info.systemLocation().toStdString());
#endif
  }
  return PresentComPorts(programFolder, systemPorts);
}

}  // namespace yaro
