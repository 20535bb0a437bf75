// The serial ports COM1 to COM50: which device each one is, and which of them are present.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "serial/system_serial_ports.h"
#include "serial/terminal_device.h"

namespace yaro {

inline constexpr int kFirstComPort = 1;
inline constexpr int kLastComPort = 50;
// The desktop has a button for each of COM1 to COM4; yaro-cli ports lists the same four.
inline constexpr int kLastComPortWithAButton = 4;

struct ComPort {
  int number = 0;
  // What is opened: the link COMn, or the system's port; empty when COM n is neither.
  std::string device;
  // The link COMn that pins the port to its device; empty when the system's list gave it.
  std::string link;
  // The device behind it: the system port's path, or the link's target (followed to its end
  // when it leads somewhere).
  std::string target;
  // What Qt says the device is; empty when Qt knows no description or does not list it.
  std::string description;
  // A serial line is there: for a link, a character device of the terminal kind, whether or not
  // another program holds it; a port of the system's list always.
  bool present = false;
  // The link leads to something that is no serial line: a file, a folder, /dev/null.
  bool notASerialPort = false;
};

// How a link's target is told apart; a test's plain files stand in for devices through it.
using DeviceKindOf = DeviceKind (*)(const std::filesystem::path& path);

// The folders that may hold a link COMn, in the order they are searched: the program's folder,
// then the user's configuration folder (UserConfigFolder), where an installed program's user can
// put links. The desktop and yaro-cli both find their ports through it.
std::vector<std::filesystem::path> ComLinkFolders(const std::filesystem::path& programFolder);

// COM1 to COM50. Elsewhere than on Windows, a link COMn in the first of linkFolders that has one
// decides for its number: the port is its target, absent when the link leads nowhere or to
// something other than a serial line (by kindOf, without opening it). The other
// numbers, in turn, take the ports of systemPorts that no link leads to, in an order that stays
// the same for the same ports: plugged-in adapters first, by their by-id name, then the built-in
// ports by number. On Windows, COM n is the system's COMn.
std::vector<ComPort> ComPorts(const std::vector<std::filesystem::path>& linkFolders,
                              const std::vector<SystemSerialPort>& systemPorts,
                              DeviceKindOf kindOf = KindOfDevice);

// COM n by the same rule, with the serial ports the system reports now. Above COM50 only a link
// gives a port.
ComPort FindComPort(int number, const std::vector<std::filesystem::path>& linkFolders);

// The numbers of the present ports among COM1 to COM50, ascending.
std::vector<int> PresentComPorts(const std::vector<std::filesystem::path>& linkFolders,
                                 const std::vector<SystemSerialPort>& systemPorts,
                                 DeviceKindOf kindOf = KindOfDevice);

// The same with the serial ports the system reports now.
std::vector<int> PresentComPorts(const std::vector<std::filesystem::path>& linkFolders);

}  // namespace yaro
