/*
 * Sets up a port for reception and opens it last, so that the label and device are known when
 * SetOpen claims the device.
 */
#include "platform/open_port.h"

#include "platform/com_ports.h"

namespace yaro {

void OpenPort(SerialPort& port, const std::string& device, const std::string& label) {
  port.SetLabel(label);
  port.SetPortName(device);
  port.SetBaud(kBaud);
  port.SetDataBits(8);
  port.SetStopBits(1);
  port.SetParity(Parity::None);
  // While the port is closed this is only noted; opening applies it.
  port.SetDTR(true);
  port.SetOpen(true);
}

void OpenComPort(SerialPort& port, std::int32_t number, const std::string& programFolder) {
  OpenPort(port, ComPortDevice(number, ComLinkFolders(programFolder)),
           "COM" + std::to_string(number));
}

}  // namespace yaro
