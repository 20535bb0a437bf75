// Preparing the serial port for a transfer: 19200 baud 8N1, DTR on, then open.
#pragma once

#include <string>

#include "serial/serial_port.h"

namespace yaro {

inline constexpr std::int32_t kBaud = 19200;

// Sets the device, the line settings and DTR, then opens the port. Throws SerialPortError with
// the cause when it cannot be opened; label names the port there (COMn, or the device itself when
// empty).
void OpenPort(SerialPort& port, const std::string& device, const std::string& label = {});

// The same for COM number, found through ComLinkFolders(programFolder) and the system's ports.
// Throws SerialPortError when COM number is none of them.
void OpenComPort(SerialPort& port, std::int32_t number, const std::string& programFolder);

}  // namespace yaro
