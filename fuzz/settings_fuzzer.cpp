// Reading YARO.CFG from arbitrary text: the three settings or an invalid-number error, nothing
// else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/settings_text.h"
#include "transfer/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yaro::Settings state;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    yaro::ReadSettingsText(state, text);
  } catch (const yaro::InvalidNumberError&) {
    return 0;
  }
  // What was read is written back and read again unchanged.
  yaro::Settings again;
  if (state.LogFilePath.find('\n') == std::string::npos &&
      state.LogbookProgramPath.find('\n') == std::string::npos) {
    yaro::ReadSettingsText(again, yaro::SettingsText(state));
    if (again.LogFilePath != state.LogFilePath ||
        again.LogbookProgramPath != state.LogbookProgramPath ||
        again.ComPortNumber != state.ComPortNumber) {
      std::abort();
    }
  }
  return 0;
}
