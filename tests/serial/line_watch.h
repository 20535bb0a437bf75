// What a port does to the line of a pseudo-terminal, where the kernel alone would not show it.
// A pseudo-terminal keeps the speed, the stop bits and the flow control a port sets, yet forces 8
// data bits and no parity whatever is asked, and refuses the modem-line requests (TIOCMGET,
// TIOCMSET, TIOCMBIS, TIOCMBIC: ENOTTY). A test program that links line_watch.cpp therefore makes
// the one terminal named here behave as a serial port's driver does, on every descriptor of it:
// tcgetattr shows the data bits and the parity last given to tcsetattr, and the modem-line
// requests set and report DTR and RTS. Everything else goes to the kernel unchanged.
#pragma once

#include <string>

namespace yaro::testing {

class LineWatch {
 public:
  // The terminal's modem lines start as given (TIOCM_* bits) while the object lives.
  LineWatch(const std::string& device, int modemLines);
  ~LineWatch();
  LineWatch(const LineWatch&) = delete;
  LineWatch& operator=(const LineWatch&) = delete;
};

}  // namespace yaro::testing
