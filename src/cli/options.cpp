#include "cli/options.h"

#include <set>

#include "cli/option_values.h"
#include "cli/same_file.h"

namespace yaro::cli {

namespace {

bool IsHelp(const std::string& argument) {
  return argument == "--help" || argument == "-h" || argument == "help";
}

// Everything but --merge takes one value; a second one would silently win over the first.
void TakeOnce(std::set<std::string>& given, const std::string& option) {
  if (option != "--merge" && !given.insert(option).second) {
    throw UsageError(option + " ist mehrfach angegeben");
  }
}

void CheckProfile(const Options& options) {
  if (!options.log.empty()) {
    throw UsageError("profile schreibt kein Logbuch: --log gehört zu convert");
  }
  if (!options.dive) {
    throw UsageError("--dive N fehlt");
  }
  const int outputs =
      (options.csv ? 1 : 0) + (options.png.empty() ? 0 : 1) + (options.svg.empty() ? 0 : 1);
  if (outputs != 1) {
    throw UsageError("Genau eine Ausgabe erwartet: --csv, --png DATEI oder --svg DATEI");
  }
}

void CheckCombination(const Options& options, const std::vector<std::string>& positional) {
  const std::size_t imageArguments = options.command == "download" ? 0 : 1;
  if (positional.size() != imageArguments) {
    throw UsageError(imageArguments == 1 ? "Genau eine Datei IMAGE erwartet"
                                         : "Unerwartetes Argument \"" + positional[0] + "\"");
  }
  if (options.command == "profile") {
    CheckProfile(options);
    return;
  }
  if (options.command != "info" && options.log.empty()) {
    throw UsageError("--log OUT.log fehlt");
  }
  if (options.command == "info" && !options.log.empty()) {
    throw UsageError("info schreibt keine Datei: --log gehört zu convert");
  }
  if (options.command == "download" && options.port.empty()) {
    throw UsageError("--port P fehlt");
  }
  // The dump is written first and would take the logbook's place.
  if (!options.dump.empty() && NameTheSameFile(options.dump, options.log)) {
    throw UsageError("--dump und --log nennen dieselbe Datei");
  }
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  if (arguments.empty()) {
    throw UsageError("Kein Befehl angegeben");
  }
  options.command = arguments[0];
  if (IsHelp(options.command)) {
    options.command = "help";
    return options;
  }
  if (options.command != "convert" && options.command != "info" && options.command != "download" &&
      options.command != "profile") {
    throw UsageError("Unbekannter Befehl \"" + options.command + "\"");
  }

  std::vector<std::string> positional;
  std::set<std::string> given;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) {
        throw UsageError(argument + " erwartet einen Wert");
      }
      TakeOnce(given, argument);
      return arguments[++i];
    };
    if (argument == "--help" || argument == "-h") {
      options.command = "help";
      return options;
    } else if (argument == "--log") {
      options.log = value();
    } else if (argument == "--transfer-time" && options.command != "download") {
      options.transferTime = ParseTransferTime(value());
    } else if (argument == "--decimal-separator") {
      options.decimalSeparator = ParseDecimalSeparator(value());
    } else if (argument == "--merge" &&
               (options.command == "convert" || options.command == "profile")) {
      options.merges.push_back(ParseDiveNumber(value(), argument));
    } else if (argument == "--dive" && options.command == "profile") {
      options.dive = ParseDiveNumber(value(), argument);
    } else if (argument == "--csv" && options.command == "profile") {
      TakeOnce(given, argument);
      options.csv = true;
    } else if ((argument == "--png" || argument == "--svg") && options.command == "profile") {
      std::string& file = argument == "--png" ? options.png : options.svg;
      file = value();
      if (file.empty()) {
        throw UsageError(argument + " erwartet einen Dateinamen");
      }
    } else if (argument == "--port" && options.command == "download") {
      options.port = value();
    } else if (argument == "--dump" && options.command == "download") {
      options.dump = value();
      if (options.dump.empty()) {
        throw UsageError("--dump erwartet einen Dateinamen");
      }
    } else if (!argument.empty() && argument[0] == '-') {
      throw UsageError("Unbekannte Option \"" + argument + "\"");
    } else {
      positional.push_back(argument);
    }
  }

  CheckCombination(options, positional);
  if (!positional.empty() && options.command != "download") {
    options.image = positional[0];
  }
  return options;
}

}  // namespace yaro::cli
