// What a COM port is, in one line for the diver: the tooltip of its button, the status line once
// it is chosen, yaro-cli ports.
#pragma once

#include <string>

#include "serial/com_ports.h"
#include "texts/core_text.h"

namespace yaro {

// "FT232R USB UART – /dev/ttyUSB0": Qt's description and the device, or the device alone when Qt
// has no description. An absent port: "Kein Gerät angeschlossen", or "Keine serielle
// Schnittstelle" for a link to something else, followed by " – " and the device its link names.
CoreText ComPortDescription(const ComPort& port);

}  // namespace yaro
