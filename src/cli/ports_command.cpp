/*
 * Builds the whole list as one text, a line per port, and prints it in a single step, so that a
 * failure is checked once. RunPorts creates the application object first, because Qt needs it to
 * tell the program's folder, which goes into the search for links. PortLine puts a line together,
 * and PresenceText keeps its columns even.
 */
#include "cli/ports_command.h"

#include <QCoreApplication>
#include <ostream>
#include <string>

#include "cli/cli_text.h"
#include "cli/error_text.h"
#include "cli/printed_output.h"
#include "serial/com_port_description.h"
#include "serial/com_ports.h"
#include "serial/system_serial_ports.h"

namespace yaro::cli {

namespace {

// "nicht vorhanden" and two spaces: the descriptions begin in one column.
constexpr std::size_t kPresenceColumnWidth = 17;

// Pads to 17 characters: "vorhanden" has 9 and gets 8 spaces, "nicht vorhanden" has 15 and gets 2.
// A longer translation still keeps two.
std::string PresenceText(bool present) {
  const std::string word =
      present ? Tr("yaro::cli", "vorhanden") : Tr("yaro::cli", "nicht vorhanden");
  const std::size_t spaces =
      word.size() + 2 < kPresenceColumnWidth ? kPresenceColumnWidth - word.size() : 2;
  return word + std::string(spaces, ' ');
}

// An absent port without a link has nothing more to tell than that it is absent.
std::string PortLine(const ComPort& port) {
  std::string line = "COM" + std::to_string(port.number) + "  ";
  line += PresenceText(port.present);
  line += port.present ? ErrorText(ComPortDescription(port)) : port.target;
  if (!port.link.empty()) {
    line += " " + Filled(Tr("yaro::cli", "(Verknüpfung %1)"), port.link);
  }
  // An absent port without a target or link would otherwise end in the column's padding.
  while (line.ends_with(' ')) {
    line.pop_back();
  }
  return line + "\n";
}

}  // namespace

int RunPorts(std::ostream& out, std::ostream& err) {
  // Qt keeps references to these, so they must live at least as long as the application object.
  static int argc = 1;
  static char name[] = "yaro-cli";
  static char* argv[] = {name, nullptr};
  const QCoreApplication application(argc, argv);

  const std::vector<ComPort> ports = ComPorts(
      ComLinkFolders(QCoreApplication::applicationDirPath().toStdString()), SystemSerialPorts());
  std::string text;
  for (int number = kFirstComPort; number <= kLastComPortWithAButton; ++number) {
    text += PortLine(ports[static_cast<std::size_t>(number - 1)]);
  }
  if (const auto failure = PrintWhole(out, text)) {
    err << OutputFailureText(*failure) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace yaro::cli
