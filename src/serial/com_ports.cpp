/*
 * Builds the table of numbered ports from links named COMn and the system's list of serial ports.
 * Outside Windows, ComPorts works in two passes: it first settles the numbers that have a link,
 * then OfferedPorts drops the devices those links reach and sorts the rest, which fill the free
 * numbers from the lowest up. The first pass has to be complete before the second, since a link at
 * a high number can claim a device that a low number would otherwise take. PresentComPorts and, up
 * to COM50, FindComPort pick from the finished table.
 */
#include "serial/com_ports.h"

#include <algorithm>
#include <tuple>

#include "files/user_config_folder.h"

namespace yaro {

namespace {

std::string ComName(int number) {
  return "COM" + std::to_string(number);
}

// COM n before anything is known of it: no device, absent.
ComPort NumberOnly(int number) {
  ComPort port;
  port.number = number;
  return port;
}

#ifndef _WIN32

// The link COMn in the first folder that has one, or an empty path when none has. A link whose
// target is gone still counts: its port is then absent rather than found in a later folder or
// in the system's list.
std::filesystem::path ComLink(int number, const std::vector<std::filesystem::path>& linkFolders) {
  for (const std::filesystem::path& folder : linkFolders) {
    const std::filesystem::path link = folder / ComName(number);
    std::error_code ignored;
    // symlink_status looks at the entry itself and does not follow it, which is what lets a
    // dangling link count. With the error code it reports a failure without throwing.
    if (std::filesystem::exists(std::filesystem::symlink_status(link, ignored))) {
      return link;
    }
  }
  return {};
}

// COM n as its link makes it.
ComPort LinkedPort(int number, const std::filesystem::path& link,
                   const std::vector<SystemSerialPort>& systemPorts, DeviceKindOf kindOf) {
  ComPort port = NumberOnly(number);
  port.device = link.string();
  port.link = link.string();
  const DeviceKind kind = kindOf(link);
  if (kind == DeviceKind::Missing) {
    std::error_code error;
    const std::filesystem::path written = std::filesystem::read_symlink(link, error);
    // The link's text as written, one step only. An entry that cannot be read as a link is named
    // by its own path, so the target is never left empty here.
    port.target = error ? link.string() : written.string();
    return port;
  }
  port.target = ResolvedDevicePath(link).string();
  port.present = kind == DeviceKind::Terminal;
  port.notASerialPort = kind == DeviceKind::Other;
  if (!port.present) {
    return port;
  }
  for (const SystemSerialPort& system : systemPorts) {
    // Both sides are in resolved form, so a differently spelled path to the same device still
    // matches.
    if (ResolvedDevicePath(system.device) == port.target) {
      port.description = system.description;
    }
  }
  return port;
}

// A built-in port's name as text and number, so that ttyS2 comes before ttyS10.
std::tuple<std::string, std::size_t, std::string> NameAndNumber(const std::string& device) {
  // "/dev/ttyS10" gives ("/dev/ttyS", 2, "10") and "/dev/ttyS2" gives ("/dev/ttyS", 1, "2"): the
  // shorter number sorts first without any conversion that could overflow. For a name of digits
  // alone, npos + 1 wraps to 0 and the whole name is the number.
  const std::size_t digits = device.find_last_not_of("0123456789") + 1;
  const std::string number = device.substr(digits);
  return {device.substr(0, digits), number.size(), number};
}

// Plugged-in adapters first, by their by-id name; then the built-in ports by number.
bool ComesBefore(const SystemSerialPort& first, const SystemSerialPort& second) {
  const bool firstIsAdapter = !first.byIdName.empty();
  const bool secondIsAdapter = !second.byIdName.empty();
  if (firstIsAdapter != secondIsAdapter) {
    return firstIsAdapter;
  }
  if (firstIsAdapter) {
    // The device path settles equal by-id names, so their order does not depend on the input.
    return std::tie(first.byIdName, first.device) < std::tie(second.byIdName, second.device);
  }
  return NameAndNumber(first.device) < NameAndNumber(second.device);
}

// The system's ports that no present link leads to, in the order they take the free numbers.
std::vector<SystemSerialPort> OfferedPorts(const std::vector<SystemSerialPort>& systemPorts,
                                           const std::vector<ComPort>& linked) {
  std::vector<SystemSerialPort> offered;
  for (const SystemSerialPort& system : systemPorts) {
    const std::string device = ResolvedDevicePath(system.device).string();
    const bool pinned = std::any_of(linked.begin(), linked.end(), [&](const ComPort& port) {
      // A link that is absent takes no device out of the list.
      return port.present && port.target == device;
    });
    if (!pinned) {
      offered.push_back(system);
    }
  }
  std::sort(offered.begin(), offered.end(), ComesBefore);
  return offered;
}

#endif

}  // namespace

std::vector<std::filesystem::path> ComLinkFolders(const std::filesystem::path& programFolder) {
  std::vector<std::filesystem::path> folders = {programFolder};
  // An empty folder is left out, as joining it with COMn would search the working directory.
  if (std::filesystem::path configFolder = UserConfigFolder(); !configFolder.empty()) {
    folders.push_back(std::move(configFolder));
  }
  return folders;
}

#ifdef _WIN32

std::vector<ComPort> ComPorts(const std::vector<std::filesystem::path>& /*linkFolders*/,
                              const std::vector<SystemSerialPort>& systemPorts,
                              DeviceKindOf /*kindOf*/) {
  std::vector<ComPort> ports;
  for (int number = kFirstComPort; number <= kLastComPort; ++number) {
    ComPort port = NumberOnly(number);
    port.device = ComName(number);
    port.target = ComName(number);
    for (const SystemSerialPort& system : systemPorts) {
      // Ports without a match stay in the table as absent, with their name filled in.
      if (system.device == port.device) {
        port.description = system.description;
        port.present = true;
      }
    }
    ports.push_back(port);
  }
  return ports;
}

#else

std::vector<ComPort> ComPorts(const std::vector<std::filesystem::path>& linkFolders,
                              const std::vector<SystemSerialPort>& systemPorts,
                              DeviceKindOf kindOf) {
  std::vector<ComPort> ports;
  for (int number = kFirstComPort; number <= kLastComPort; ++number) {
    const std::filesystem::path link = ComLink(number, linkFolders);
    ports.push_back(link.empty() ? NumberOnly(number)
                                 : LinkedPort(number, link, systemPorts, kindOf));
  }
  const std::vector<SystemSerialPort> offered = OfferedPorts(systemPorts, ports);
  auto next = offered.begin();
  for (ComPort& port : ports) {
    // A number with a link keeps its place even when its port is absent. Example: COM2 links to
    // ttyUSB0, and the system lists ttyS0 and the adapters ttyUSB0 and ttyUSB1. COM1 then becomes
    // ttyUSB1 and COM3 ttyS0. Once the list is used up, the remaining numbers stay without a
    // device; ports beyond the last free number are dropped.
    if (port.link.empty() && next != offered.end()) {
      port.device = next->device;
      port.target = next->device;
      port.description = next->description;
      port.present = true;
      ++next;
    }
  }
  return ports;
}

#endif

ComPort FindComPort(int number, const std::vector<std::filesystem::path>& linkFolders) {
  if (number >= kFirstComPort && number <= kLastComPort) {
    // The table starts at COM1, so COM n sits at index n - 1.
    return ComPorts(linkFolders, SystemSerialPorts())[static_cast<std::size_t>(number - 1)];
  }
#ifdef _WIN32
  // The system's list is not asked here, so present stays false although the name is filled in.
  ComPort port = NumberOnly(number);
  port.device = ComName(number);
  port.target = ComName(number);
  return port;
#else
  const std::filesystem::path link = ComLink(number, linkFolders);
  return link.empty() ? NumberOnly(number)
                      : LinkedPort(number, link, SystemSerialPorts(), KindOfDevice);
#endif
}

std::vector<int> PresentComPorts(const std::vector<std::filesystem::path>& linkFolders,
                                 const std::vector<SystemSerialPort>& systemPorts,
                                 DeviceKindOf kindOf) {
  std::vector<int> present;
  for (const ComPort& port : ComPorts(linkFolders, systemPorts, kindOf)) {
    if (port.present) {
      present.push_back(port.number);
    }
  }
  return present;
}

std::vector<int> PresentComPorts(const std::vector<std::filesystem::path>& linkFolders) {
  return PresentComPorts(linkFolders, SystemSerialPorts());
}

}  // namespace yaro
