#include "cli/options.h"

#include <cstdio>

#include "decoding/calendar.h"

namespace yaro::cli {

namespace {

int ParseNumber(const std::string& text, const std::string& option) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size()) {
    throw UsageError(option + " erwartet eine Zahl, nicht \"" + text + "\"");
  }
  return value;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

LocalDateTime ParseTransferTime(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char end = 0;
  const bool shaped =
      text.size() == 19 && std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month,
                                       &day, &hour, &minute, &second, &end) == 6;
  if (!shaped || year < 1601 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59 || hour < 0 ||
      minute < 0 || second < 0) {
    throw UsageError("--transfer-time erwartet \"JJJJ-MM-TT HH:MM:SS\", nicht \"" + text + "\"");
  }
  LocalDateTime time;
  time.year = static_cast<std::uint16_t>(year);
  time.month = static_cast<std::uint16_t>(month);
  time.day = static_cast<std::uint16_t>(day);
  time.hour = static_cast<std::uint16_t>(hour);
  time.minute = static_cast<std::uint16_t>(minute);
  time.second = static_cast<std::uint16_t>(second);
  // 1970-01-01 was a Thursday; Sunday is 0.
  const std::int64_t days = DaysFromCivil(year, month, day);
  time.dayOfWeek = static_cast<std::uint16_t>(((days % 7) + 11) % 7);
  return time;
}

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  if (arguments.empty()) {
    throw UsageError("Kein Befehl angegeben");
  }
  options.command = arguments[0];
  if (options.command == "--help" || options.command == "-h" || options.command == "help") {
    options.command = "help";
    return options;
  }
  if (options.command != "convert" && options.command != "info" && options.command != "download") {
    throw UsageError("Unbekannter Befehl \"" + options.command + "\"");
  }

  std::vector<std::string> positional;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) {
        throw UsageError(argument + " erwartet einen Wert");
      }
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
      options.decimalSeparator = value();
      if (options.decimalSeparator->empty()) {
        throw UsageError("--decimal-separator erwartet ein Zeichen");
      }
    } else if (argument == "--merge" && options.command == "convert") {
      options.merges.push_back(ParseNumber(value(), argument));
    } else if (argument == "--port" && options.command == "download") {
      options.port = value();
    } else if (argument == "--dump" && options.command == "download") {
      options.dump = value();
    } else if (!argument.empty() && argument[0] == '-') {
      throw UsageError("Unbekannte Option \"" + argument + "\"");
    } else {
      positional.push_back(argument);
    }
  }

  const std::size_t imageArguments = options.command == "download" ? 0 : 1;
  if (positional.size() != imageArguments) {
    throw UsageError(imageArguments == 1 ? "Genau eine Datei IMAGE erwartet"
                                         : "Unerwartetes Argument \"" + positional[0] + "\"");
  }
  if (imageArguments == 1) {
    options.image = positional[0];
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
  return options;
}

}  // namespace yaro::cli
