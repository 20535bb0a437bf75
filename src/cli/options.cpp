#include "cli/options.h"

#include <iterator>
#include <set>
#include <utility>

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

// The dump is written first, the logbook next, the UDDF file last; two of them at one path would
// leave the later one no place.
void CheckDistinctFiles(const Options& options) {
  const std::pair<const char*, const std::string*> files[] = {
      {"--dump", &options.dump}, {"--log", &options.log}, {"--uddf", &options.uddf}};
  for (std::size_t i = 0; i < std::size(files); ++i) {
    for (std::size_t j = i + 1; j < std::size(files); ++j) {
      const std::string& first = *files[i].second;
      const std::string& second = *files[j].second;
      if (!first.empty() && !second.empty() && NameTheSameFile(first, second)) {
        throw UsageError(std::string(files[i].first) + " und " + files[j].first +
                         " nennen dieselbe Datei");
      }
    }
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
  if (options.command != "info" && options.log.empty() && options.uddf.empty()) {
    throw UsageError("--log OUT.log oder --uddf OUT.uddf fehlt");
  }
  if (options.command == "info" && !options.log.empty()) {
    throw UsageError("info schreibt keine Datei: --log gehört zu convert");
  }
  if (options.command == "download" && options.port.empty()) {
    throw UsageError("--port P fehlt");
  }
  CheckDistinctFiles(options);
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
  if (options.command == "--version" && arguments.size() == 1) {
    options.command = "version";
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
    } else if (argument == "--uddf" &&
               (options.command == "convert" || options.command == "download")) {
      options.uddf = value();
      if (options.uddf.empty()) {
        throw UsageError("--uddf erwartet einen Dateinamen");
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
