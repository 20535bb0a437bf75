/*
 * A closed port only checks and keeps the label, name and line settings, so they are all set
 * before Open applies them; a COM number is first turned into its device.
 */
#include "serial/open_port.h"

#include "serial/com_ports.h"

namespace yaro {

void OpenPort(SerialPort& port, const std::string& device, const std::string& label) {
  port.SetLabel(label);
  port.SetPortName(device);
  port.SetBaudRate(kBaud);
  port.SetDataBits(8);
  port.SetStopBits(1);
  port.SetParity(Parity::None);
  port.SetDataTerminalReady(true);
  // Does nothing on a port already open, where the setters above have taken effect at once.
  port.Open();
}

void OpenComPort(SerialPort& port, std::int32_t number, const std::string& programFolder) {
  const std::string label = "COM" + std::to_string(number);
  const ComPort comPort = FindComPort(number, ComLinkFolders(programFolder));
  if (comPort.device.empty()) {
    throw SerialPortError(
        CoreText(MarkedText("yaro::CoreTexts", "An %1 ist kein Gerät angeschlossen."), {label}));
  }
  OpenPort(port, comPort.device, label);
}

}  // namespace yaro
