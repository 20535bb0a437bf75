// The serial ports COM1 to COM50: where each one is, and which of them are present.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace yaro {

inline constexpr int kFirstComPort = 1;
inline constexpr int kLastComPort = 50;

// The folders that may hold a link COMn, in the order they are searched: the program's folder,
// then the user's configuration folder (UserConfigFolder), where an installed program's user can
// put links. The desktop and yaro-cli both find their ports through it.
std::vector<std::filesystem::path> ComLinkFolders(const std::filesystem::path& programFolder);

// The device behind COM n. On Windows that is the system's COMn. Elsewhere it is the link named
// COMn in the first of linkFolders that has one (the way Wine maps its ports), otherwise
// /dev/ttyS(n-1).
std::string ComPortDevice(int number, const std::vector<std::filesystem::path>& linkFolders);

// The numbers of COM1 to COM50 whose device is present, ascending. A port with a link counts when
// the link's target exists, one without when its device is among systemPorts: the device paths
// (on Windows the names) of the serial ports the system reports, so that /dev/ttyS nodes without
// a UART behind them do not count.
std::vector<int> PresentComPorts(const std::vector<std::filesystem::path>& linkFolders,
                                 const std::vector<std::string>& systemPorts);

// The same with the serial ports the system reports now.
std::vector<int> PresentComPorts(const std::vector<std::filesystem::path>& linkFolders);

}  // namespace yaro
