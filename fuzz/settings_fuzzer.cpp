// Reading YARO.CFG from arbitrary text: the three settings or an invalid-number error, nothing
// else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/settings_text.h"
#include "texts/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yaro::Settings settings;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    yaro::ReadSettingsText(settings, text);
  } catch (const yaro::InvalidNumberError&) {
    return 0;
  }
  // What was read is written back and read again unchanged.
  yaro::Settings again;
  if (settings.logFilePath.find('\n') == std::string::npos &&
      settings.logbookProgramPath.find('\n') == std::string::npos) {
    yaro::ReadSettingsText(again, yaro::SettingsText(settings));
    if (again.logFilePath != settings.logFilePath ||
        again.logbookProgramPath != settings.logbookProgramPath ||
        again.comPortNumber != settings.comPortNumber) {
      std::abort();
    }
  }
  return 0;
}
