/*
 * Maps COM port numbers to device paths and tests which of them are present. Both go through the
 * same link lookup, so a COMn link in the given folders wins over the system's own device, and the
 * presence test judges the same device that ComPortDevice would return. On Windows the lookup
 * finds nothing, which leaves the plain COMn names.
 */
#include "platform/com_ports.h"

#include <QSerialPortInfo>
#include <algorithm>

#include "platform/user_config_folder.h"

namespace yaro {

namespace {

std::string ComName(int number) {
  return "COM" + std::to_string(number);
}

// The link COMn in the first folder that has one, or an empty path when none has. A link whose
// target is gone still counts: its port is then absent rather than found in a later folder or
// at /dev/ttyS(n-1).
std::filesystem::path ComLink(int number, const std::vector<std::filesystem::path>& linkFolders) {
#ifdef _WIN32
  (void)number;
  (void)linkFolders;
  return {};
#else
  for (const std::filesystem::path& folder : linkFolders) {
    const std::filesystem::path link = folder / ComName(number);
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(link, ignored))) {
      return link;
    }
  }
  return {};
#endif
}

}  // namespace

std::vector<std::filesystem::path> ComLinkFolders(const std::filesystem::path& programFolder) {
  std::vector<std::filesystem::path> folders = {programFolder};
  // An empty path in the list would make the link lookup search the current directory for COMn.
  if (std::filesystem::path configFolder = UserConfigFolder(); !configFolder.empty()) {
    folders.push_back(std::move(configFolder));
  }
  return folders;
}

std::string ComPortDevice(int number, const std::vector<std::filesystem::path>& linkFolders) {
  const std::filesystem::path link = ComLink(number, linkFolders);
  if (!link.empty()) {
    return link.string();
  }
#ifdef _WIN32
  return ComName(number);
#else
  return "/dev/ttyS" + std::to_string(number - 1);
#endif
}

std::vector<int> PresentComPorts(const std::vector<std::filesystem::path>& linkFolders,
                                 const std::vector<std::string>& systemPorts) {
  std::vector<int> present;
  for (int number = kFirstComPort; number <= kLastComPort; ++number) {
    const std::filesystem::path link = ComLink(number, linkFolders);
    std::error_code ignored;
    // exists follows the link, unlike symlink_status in the lookup, so a dangling COM3 is found
    // there yet absent here, even when systemPorts holds /dev/ttyS2.
    const bool found = link.empty()
                           ? std::find(systemPorts.begin(), systemPorts.end(),
                                       ComPortDevice(number, linkFolders)) != systemPorts.end()
                           : std::filesystem::exists(link, ignored);
    if (found) {
      present.push_back(number);
    }
  }
  return present;
}

std::vector<int> PresentComPorts(const std::vector<std::filesystem::path>& linkFolders) {
  // The strings must be spelled exactly as ComPortDevice builds them, since they are compared as
  // text: names such as COM3 on Windows, full paths such as /dev/ttyS2 elsewhere.
  std::vector<std::string> systemPorts;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef _WIN32
    systemPorts.push_back(info.portName().toStdString());
#else
    systemPorts.push_back(info.systemLocation().toStdString());
#endif
  }
  return PresentComPorts(linkFolders, systemPorts);
}

}  // namespace yaro
