/*
 * Turns the argument vector into an Options value or throws UsageError with a translated message.
 * ParseOptions takes the command from the first argument, then walks the rest through one
 * ArgumentReader, which hands out option values and remembers which options were seen. Each option
 * reader either consumes its option and stores the result, or returns false without touching the
 * reader, so the next one can try. What no reader takes is a positional argument or, with a
 * leading dash, an error. CheckCombination runs last, because its rules depend on the whole line
 * and not on the order of the options.
 */
#include "cli/options.h"

#include <iterator>
#include <set>
#include <utility>

#include "cli/cli_text.h"
#include "cli/option_values.h"
#include "cli/same_file.h"
#include "settings/uddf_path.h"
#include "texts/printable_text.h"

namespace yaro::cli {

namespace {

// The bare word "help" counts only as the command. Further back ParseOptions looks for the dashed
// forms alone, so an image may be called help.
bool IsHelp(const std::string& argument) {
  return argument == "--help" || argument == "-h" || argument == "help";
}

// The first argument: a command, or help or the version, which take nothing more.
Command ReadCommand(const std::vector<std::string>& arguments) {
  // Needs at least one argument; ParseOptions has refused an empty line before the call.
  const std::string& name = arguments[0];
  if (IsHelp(name)) {
    return Command::Help;
  }
  // With anything behind it, --version matches no branch below and ends as an unknown command,
  // whereas help ignores what follows.
  if (name == "--version" && arguments.size() == 1) {
    return Command::Version;
  }
  if (name == "convert") {
    return Command::Convert;
  }
  if (name == "info") {
    return Command::Info;
  }
  if (name == "download") {
    return Command::Download;
  }
  if (name == "history") {
    return Command::History;
  }
  if (name == "profile") {
    return Command::Profile;
  }
  if (name == "ports") {
    return Command::Ports;
  }
  throw UsageError(Filled(Tr("yaro::cli", "Unbekannter Befehl \"%1\""), PrintableText(name)));
}

// The arguments behind the command, one at a time; an option's value is the argument after it.
class ArgumentReader {
 public:
  // Keeps a reference and hands out references to the elements, so the vector has to outlive the
  // reader.
  explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  bool AtEnd() const { return next_ >= arguments_.size(); }
  // Does no range check: callers ask AtEnd first, as ValueOf and the loop in ParseOptions do.
  const std::string& Next() { return arguments_[next_++]; }

  // The following argument is taken as it stands, even when it begins with a dash. The missing
  // value is checked before the repetition, so a second --log at the very end is reported as
  // lacking its value.
  const std::string& ValueOf(const std::string& option) {
    if (AtEnd()) {
      throw UsageError(Filled(Tr("yaro::cli", "%1 erwartet einen Wert"), option));
    }
    TakeOnce(option);
    return Next();
  }

  // A value that names a file to write.
  const std::string& FileNameOf(const std::string& option) {
    const std::string& file = ValueOf(option);
    // In Options an empty path stands for an output that was not asked for, so an empty name would
    // drop the file without a word.
    if (file.empty()) {
      throw UsageError(Filled(Tr("yaro::cli", "%1 erwartet einen Dateinamen"), option));
    }
    return file;
  }

  // Everything but --merge is given once; a second one would silently win over the first.
  void TakeOnce(const std::string& option) {
    // insert().second is false when the name is already in the set. The test for --merge comes
    // first, so that option never enters the set.
    if (option != "--merge" && !given_.insert(option).second) {
      throw UsageError(Filled(Tr("yaro::cli", "%1 ist mehrfach angegeben"), option));
    }
  }

 private:
  const std::vector<std::string>& arguments_;
  // Starts behind the command, which ReadCommand has already read from index 0.
  std::size_t next_ = 1;
  std::set<std::string> given_;
};

// The options of more than one command; false when the argument is none of them.
bool ReadSharedOption(const std::string& option, ArgumentReader& reader, Options& options) {
  // Options that only some commands know are tested together with the command. For the others they
  // fall through to false and end up reported as unknown options.
  const Command command = options.command;
  // Accepted for info and profile as well, which write no logbook, so that the later checks can
  // answer with a message that points to convert.
  if (option == "--log") {
    options.log = reader.ValueOf(option);
  } else if (option == "--transfer-time" && command != Command::Download &&
             command != Command::History) {
    options.transferTime = ParseTransferTime(reader.ValueOf(option));
  } else if (option == "--decimal-separator") {
    options.decimalSeparator = ParseDecimalSeparator(reader.ValueOf(option));
  } else if (option == "--merge" && (command == Command::Convert || command == Command::Profile)) {
    // Keeps the order of the command line: "--merge 3 --merge 5" gives {3, 5}.
    options.merges.push_back(ParseDiveNumber(reader.ValueOf(option), option));
  } else if (option == "--dump-index" && (command == Command::Convert || command == Command::Info ||
                                          command == Command::Profile)) {
    options.dumpIndex = ParseDumpIndex(reader.ValueOf(option));
  } else if (option == "--uddf" && (command == Command::Convert || command == Command::Download ||
                                    command == Command::History)) {
    options.uddf = reader.FileNameOf(option);
  } else {
    return false;
  }
  return true;
}

// A switch without a value, such as --csv, has to call TakeOnce itself; for the others ValueOf
// does it.
bool ReadProfileOption(const std::string& option, ArgumentReader& reader, Options& options) {
  if (option == "--dive") {
    options.dive = ParseDiveNumber(reader.ValueOf(option), option);
  } else if (option == "--csv") {
    reader.TakeOnce(option);
    options.csv = true;
  } else if (option == "--png") {
    options.png = reader.FileNameOf(option);
  } else if (option == "--svg") {
    options.svg = reader.FileNameOf(option);
  } else {
    return false;
  }
  return true;
}

// Reached for download alone. The two switches move their fields away from the defaults set in
// Options.
bool ReadDownloadOption(const std::string& option, ArgumentReader& reader, Options& options) {
  if (option == "--port") {
    options.port = reader.ValueOf(option);
  } else if (option == "--dump") {
    options.dump = reader.FileNameOf(option);
  } else if (option == "--no-archive") {
    reader.TakeOnce(option);
    options.archive = false;
  } else if (option == "--only-new") {
    reader.TakeOnce(option);
    options.onlyNew = true;
  } else {
    return false;
  }
  return true;
}

bool ReadHistoryOption(const std::string& option, ArgumentReader& reader, Options& options) {
  if (option != "--device") {
    return false;
  }
  options.device = ParseSerialNumberName(reader.ValueOf(option));
  return true;
}

// ports takes no option at all.
bool ReadOption(const std::string& option, ArgumentReader& reader, Options& options) {
  if (options.command == Command::Ports) {
    return false;
  }
  // The || chain stops at the first reader that knows the option. That matters because a reader
  // that accepts an option has also consumed its value.
  return ReadSharedOption(option, reader, options) ||
         (options.command == Command::Profile && ReadProfileOption(option, reader, options)) ||
         (options.command == Command::Download && ReadDownloadOption(option, reader, options)) ||
         (options.command == Command::History && ReadHistoryOption(option, reader, options));
}

// Once this has passed, options.dive holds a value and exactly one output is set; RunProfile and
// WriteProfile build on both.
void CheckProfile(const Options& options) {
  if (!options.log.empty()) {
    throw UsageError(Tr("yaro::cli", "profile schreibt kein Logbuch: --log gehört zu convert"));
  }
  if (!options.dive) {
    throw UsageError(Tr("yaro::cli", "--dive N fehlt"));
  }
  // Counts the outputs so that none and several fail alike: no output gives 0, --csv with --png
  // a.png gives 2.
  const int outputs =
      (options.csv ? 1 : 0) + (options.png.empty() ? 0 : 1) + (options.svg.empty() ? 0 : 1);
  if (outputs != 1) {
    throw UsageError(
        Tr("yaro::cli", "Genau eine Ausgabe erwartet: --csv, --png DATEI oder --svg DATEI"));
  }
}

// The dump is written first, the logbook next, the UDDF file last; two of them at one path would
// leave the later one no place.
void CheckDistinctFiles(const Options& options) {
  const std::pair<const char*, const std::string*> files[] = {
      {"--dump", &options.dump}, {"--log", &options.log}, {"--uddf", &options.uddf}};
  // Compares each pair once: dump with log, dump with uddf, log with uddf. Empty paths are outputs
  // not asked for and never clash.
  for (std::size_t i = 0; i < std::size(files); ++i) {
    for (std::size_t j = i + 1; j < std::size(files); ++j) {
      const std::string& first = *files[i].second;
      const std::string& second = *files[j].second;
      if (!first.empty() && !second.empty() && NameTheSameFile(first, second)) {
        throw UsageError(Filled(Tr("yaro::cli", "%1 und %2 nennen dieselbe Datei"), files[i].first,
                                files[j].first));
      }
    }
  }
}

// The number of positional arguments is settled first, since later checks read positional[0]. Help
// and version have returned from ParseOptions before this point.
void CheckCombination(const Options& options, const std::vector<std::string>& positional) {
  const bool takesAnImage = options.command != Command::Download &&
                            options.command != Command::History &&
                            options.command != Command::Ports;
  const std::size_t imageArguments = takesAnImage ? 1 : 0;
  // If no image is expected and the sizes differ, there is at least one argument, so the message
  // may quote positional[0].
  if (positional.size() != imageArguments) {
    throw UsageError(imageArguments == 1 ? Tr("yaro::cli", "Genau eine Datei IMAGE erwartet")
                                         : Filled(Tr("yaro::cli", "Unerwartetes Argument \"%1\""),
                                                  PrintableText(positional[0])));
  }
  if (options.command == Command::Ports) {
    return;
  }
  // positional[0] exists here: --dump-index is accepted only by convert, info and profile, and
  // these have just been held to exactly one argument.
  if (options.dumpIndex && !IsUddfFileName(positional[0])) {
    throw UsageError(Tr("yaro::cli", "--dump-index gilt nur für eine UDDF-Datei"));
  }
  if (options.command == Command::Profile) {
    CheckProfile(options);
    return;
  }
  if (options.command == Command::History) {
    CheckDistinctFiles(options);  // the list alone needs no file
    return;
  }
  // Convert, info and download are left. For download, --dump alone does not satisfy this: a
  // logbook or a UDDF file is still required.
  if (options.command != Command::Info && options.log.empty() && options.uddf.empty()) {
    throw UsageError(Tr("yaro::cli", "--log OUT.log oder --uddf OUT.uddf fehlt"));
  }
  if (options.command == Command::Info && !options.log.empty()) {
    throw UsageError(Tr("yaro::cli", "info schreibt keine Datei: --log gehört zu convert"));
  }
  if (options.command == Command::Download && options.port.empty()) {
    throw UsageError(Tr("yaro::cli", "--port P fehlt"));
  }
  CheckDistinctFiles(options);
}

}  // namespace

std::string UsageText() {
  return Tr("yaro::cli", kUsage);
}

// The first problem found from left to right is the one reported; rules about combinations come
// after all single options have been read.
Options ParseOptions(const std::vector<std::string>& arguments) {
  if (arguments.empty()) {
    throw UsageError(Tr("yaro::cli", "Kein Befehl angegeben"));
  }
  Options options;
  options.command = ReadCommand(arguments);
  if (options.command == Command::Help || options.command == Command::Version) {
    return options;
  }

  std::vector<std::string> positional;
  ArgumentReader reader(arguments);
  while (!reader.AtEnd()) {
    const std::string& argument = reader.Next();
    // Seen only where an option may stand, as a value has already been consumed by its option. An
    // error in an earlier argument is thrown before this is reached.
    if (argument == "--help" || argument == "-h") {
      // Help writes nothing: none of the options read so far, which no check has seen yet, goes
      // with it.
      return Options{};
    }
    if (ReadOption(argument, reader, options)) {
      continue;
    }
    // A lone "-" also counts as an unknown option, while an empty argument is kept as a positional
    // one.
    if (!argument.empty() && argument[0] == '-') {
      throw UsageError(
          Filled(Tr("yaro::cli", "Unbekannte Option \"%1\""), PrintableText(argument)));
    }
    positional.push_back(argument);
  }

  CheckCombination(options, positional);
  // Commands without an image have passed the check with no positional argument, and their image
  // stays empty.
  if (!positional.empty()) {
    options.image = positional[0];
  }
  return options;
}

}  // namespace yaro::cli
