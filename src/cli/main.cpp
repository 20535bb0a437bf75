// yaro-cli: the dive computer's image to a logbook file, on the command line.
#include <QLocale>
#include <csignal>
#include <iostream>

#include "archive_on_disk/archive_store.h"
#include "cli/download.h"
#include "cli/error_text.h"
#include "cli/history_command.h"
#include "cli/image_source.h"
#include "cli/logbook_job.h"
#include "cli/options.h"
#include "cli/output_folder.h"
#include "cli/ports_command.h"
#include "cli/printed_output.h"
#include "cli/profile_command.h"
#include "program_version/program_version.h"
#include "regional/text_language.h"
#include "regional/text_translation.h"
#include "texts/errors.h"
#include "transfer/sentence.h"

namespace {

// The image and its transfer time, from whatever file was named.
bool ReadImage(const yaro::cli::Options& options, yaro::cli::TakenImage& taken, std::ostream& err) {
  try {
    taken = yaro::cli::TakeImage(options);
    return true;
  } catch (const yaro::YaroError& error) {
    err << yaro::Sentence(yaro::cli::ErrorText(error), ".!") << "\n";
    return false;
  }
}

// The usage or the version: a printout that fails is an error like any other.
int PrintOnly(const std::string& text) {
  if (const auto failure = yaro::cli::PrintWhole(std::cout, text)) {
    std::cerr << yaro::cli::OutputFailureText(*failure) << "\n";
    return 1;
  }
  return 0;
}

int RunConvert(const yaro::cli::Options& options) {
  if (yaro::cli::RefuseOutputsWithoutAFolder(options, std::cerr)) {
    return 1;
  }
  yaro::cli::TakenImage taken;
  if (!ReadImage(options, taken, std::cerr)) {
    return 1;
  }
  return yaro::cli::RunLogbookJob(taken.image, taken.transferTime, options, options.image,
                                  std::cout, std::cerr);
}

// The language of the texts: the system's, unless --language, taken out of the arguments, names
// another. The system's is chosen first, so that a wrong --language is told in it; the error, if
// any, is returned.
std::string TakeLanguage(std::vector<std::string>& arguments) {
  yaro::ChooseTextLanguage(yaro::ChooseUiLanguage(QLocale::system().uiLanguages(), std::nullopt));
  const yaro::LanguageOption language = yaro::TakeLanguageOption(arguments);
  if (language.language) {
    yaro::ChooseTextLanguage(*language.language);
  }
  return language.error;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that went away is a failed write, reported like any other, not a silent end.
  std::signal(SIGPIPE, SIG_IGN);
  // A file past the size limit (ulimit -f) is a failed write too, reported like a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const std::string languageError = TakeLanguage(arguments);
  yaro::cli::Options options;
  try {
    if (!languageError.empty()) {
      throw yaro::cli::UsageError(languageError);
    }
    options = yaro::cli::ParseOptions(arguments);
  } catch (const yaro::cli::UsageError& error) {
    std::cerr << "yaro-cli: " << error.what() << "\n\n" << yaro::cli::UsageText();
    return 2;
  }
  switch (options.command) {
    case yaro::cli::Command::Help:
      return PrintOnly(yaro::cli::UsageText());
    case yaro::cli::Command::Version:
      return PrintOnly("yaro-cli " + yaro::ProgramVersion() + "\n");
    case yaro::cli::Command::Download:
      return yaro::cli::RunDownload(options);
    case yaro::cli::Command::History:
      return yaro::cli::RunHistory(options, yaro::ArchiveFolder(), std::cout, std::cerr);
    case yaro::cli::Command::Profile:
      return yaro::cli::RunProfile(options, std::cout, std::cerr);
    case yaro::cli::Command::Ports:
      return yaro::cli::RunPorts(std::cout, std::cerr);
    case yaro::cli::Command::Convert:
    case yaro::cli::Command::Info:
      break;
  }
  return RunConvert(options);
}
