#include "shell/settings_folder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/user_config_folder.h"
#include "platform/writable_folder.h"

namespace yaro {

namespace {

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view{} : std::string_view{value};
}

}  // namespace

std::string SettingsFolder(const std::string& exeDir, bool programFolderWritable,
                           std::string_view xdgConfigHome, std::string_view home) {
  if (programFolderWritable) {
    return exeDir;
  }
  const std::filesystem::path folder = UserConfigFolder(xdgConfigHome, home);
  return folder.empty() ? exeDir : (folder / "").string();
}

std::string SettingsFolder(const std::string& exeDir) {
  return SettingsFolder(exeDir, IsWritableFolder(exeDir), Variable("XDG_CONFIG_HOME"),
                        Variable("HOME"));
}

}  // namespace yaro
