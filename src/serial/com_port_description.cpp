/*
 * Picks the wording from the port's state and joins it to the target when there is one.
 */
#include "serial/com_port_description.h"

namespace yaro {

CoreText ComPortDescription(const ComPort& port) {
  const CoreText what =
      port.present ? CoreText(port.description)
      : port.notASerialPort
          ? CoreText(MarkedText("yaro::CoreTexts", "Keine serielle Schnittstelle"))
          : CoreText(MarkedText("yaro::CoreTexts", "Kein Gerät angeschlossen"));
  if (port.target.empty()) {
    return what;
  }
  // Without this case the line would begin with a bare dash.
  if (port.present && port.description.empty()) {
    return CoreText(port.target);
  }
  return CoreText(MarkedText("yaro::CoreTexts", "%1 – %2"), {what, port.target});
}

}  // namespace yaro
