// The command line of yaro-cli: any arguments end in options that keep their promises or in a
// usage error with a message, never in another exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/options.h"
#include "decoding/calendar.h"

namespace {

constexpr std::size_t kMostArguments = 24;

// The arguments are the input's pieces between NUL bytes.
std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size && arguments.size() <= kMostArguments; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back().push_back(static_cast<char>(data[i]));
    }
  }
  return arguments;
}

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

bool IsRealTime(const yaro::LocalDateTime& t) {
  return t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= yaro::DaysInMonth(t.year, t.month) && t.hour < 24 && t.minute < 60 &&
         t.second < 60;
}

void CheckPromises(const yaro::cli::Options& options) {
  const std::string& command = options.command;
  Require(command == "convert" || command == "info" || command == "download" ||
          command == "profile" || command == "help" || command == "version");
  if (options.transferTime) {
    Require(IsRealTime(*options.transferTime));
  }
  if (options.decimalSeparator) {
    const std::string& separator = *options.decimalSeparator;
    Require(!separator.empty() && separator.size() <= 4);
    for (char c : separator) {
      const auto byte = static_cast<unsigned char>(c);
      Require(byte >= 0x20 && byte != 0x7F && !(byte >= '0' && byte <= '9'));
    }
  }
  for (int dive : options.merges) {
    Require(dive >= 0);
  }
  if (command == "convert") {
    Require(!options.log.empty() || !options.uddf.empty());
  }
  if (command == "profile") {
    Require(options.dive.has_value());
    Require((options.csv ? 1 : 0) + (options.png.empty() ? 0 : 1) + (options.svg.empty() ? 0 : 1) ==
            1);
  }
  if (!options.dump.empty()) {
    Require(options.dump != options.log && options.dump != options.uddf);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    CheckPromises(yaro::cli::ParseOptions(Arguments(data, size)));
  } catch (const yaro::cli::UsageError& error) {
    Require(std::string(error.what()).size() > 0);
  }
  return 0;
}
