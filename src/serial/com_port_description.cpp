#include "serial/com_port_description.h"

namespace yaro {

namespace {

constexpr const char* kSeparator = " – ";

}  // namespace

std::string ComPortDescription(const ComPort& port) {
  const std::string what = port.present ? port.description : kNoDeviceText;
  if (port.target.empty()) {
    return what;
  }
  return what.empty() ? port.target : what + kSeparator + port.target;
}

}  // namespace yaro
