// The command line of yaro-cli: any arguments end in options that keep their promises or in a
// usage error with a message, never in another exception.
#include <algorithm>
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
  // Starts with one empty argument, so arguments[0] exists even for empty input. The bytes "info",
  // NUL, "x" give two arguments, and a NUL at the end adds an empty last one.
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

// Aborts instead of throwing, so that the fuzzer records a broken promise as a crash and no catch
// can swallow it. Unlike assert, it also works in builds with NDEBUG.
void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// The month is tested before DaysInMonth is called, so that function only gets months from 1 to
// 12.
bool IsRealTime(const yaro::LocalDateTime& t) {
  return t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= yaro::DaysInMonth(t.year, t.month) && t.hour < 24 && t.minute < 60 &&
         t.second < 60;
}

bool Contains(const std::vector<std::string>& arguments, const std::string& argument) {
  return std::find(arguments.begin(), arguments.end(), argument) != arguments.end();
}

// The command is the one the first argument names; help may also be asked for among the options.
bool IsTheNamedCommand(yaro::cli::Command command, const std::vector<std::string>& arguments) {
  using yaro::cli::Command;
  const std::string& first = arguments[0];
  switch (command) {
    case Command::Convert:
      return first == "convert";
    case Command::Info:
      return first == "info";
    case Command::Download:
      return first == "download";
    case Command::Profile:
      return first == "profile";
    case Command::Ports:
      return first == "ports";
    case Command::History:
      return first == "history";
    case Command::Version:
      return arguments.size() == 1 && first == "--version";
    case Command::Help:
      return first == "help" || Contains(arguments, "--help") || Contains(arguments, "-h");
  }
  // A command without a case of its own ends here, and the caller's Require then aborts until one
  // is added.
  return false;
}

// Help and Version must carry no options and return early. For the other commands the values are
// checked first, each only if it was given, then the combinations that a command needs.
void CheckPromises(const yaro::cli::Options& options, const std::vector<std::string>& arguments) {
  using yaro::cli::Command;
  const Command command = options.command;
  Require(IsTheNamedCommand(command, arguments));
  if (command == Command::Help || command == Command::Version) {
    // Neither writes a file: no option read before the help goes with it, unchecked.
    Require(options.log.empty() && options.uddf.empty() && options.dump.empty() &&
            options.port.empty() && options.image.empty() && options.png.empty() &&
            options.svg.empty() && options.merges.empty() && !options.transferTime &&
            !options.decimalSeparator && !options.dive && !options.dumpIndex);
    return;
  }
  if (options.transferTime) {
    Require(IsRealTime(*options.transferTime));
  }
  if (options.decimalSeparator) {
    const std::string& separator = *options.decimalSeparator;
    // The size counts bytes, not characters; four bytes are enough for any single UTF-8 character.
    Require(!separator.empty() && separator.size() <= 4);
    for (char c : separator) {
      // Where char is signed, the bytes of a UTF-8 character are negative and would fail the test
      // against 0x20; as unsigned char they pass.
      const auto byte = static_cast<unsigned char>(c);
      Require(byte >= 0x20 && byte != 0x7F && !(byte >= '0' && byte <= '9'));
    }
  }
  for (int dive : options.merges) {
    Require(dive >= 0);
  }
  if (command == Command::Convert) {
    Require(!options.log.empty() || !options.uddf.empty());
  }
  if (command == Command::Profile) {
    Require(options.dive.has_value());
    // Exactly one output form: CSV together with a PNG path adds up to 2 and aborts, and so does
    // none at all with 0.
    Require((options.csv ? 1 : 0) + (options.png.empty() ? 0 : 1) + (options.svg.empty() ? 0 : 1) ==
            1);
  }
  if (!options.dump.empty()) {
    // The dump needs a path of its own, or two outputs would go to the same file.
    Require(options.dump != options.log && options.dump != options.uddf);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> arguments = Arguments(data, size);
  try {
    // Only UsageError is caught. Any other exception leaves the function and ends the run as a
    // crash, which is how the fuzzer finds it.
    CheckPromises(yaro::cli::ParseOptions(arguments), arguments);
  } catch (const yaro::cli::UsageError& error) {
    Require(std::string(error.what()).size() > 0);
  }
  return 0;
}
