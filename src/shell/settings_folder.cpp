/*
 * Keeps the choice of folder apart from the probing of the system, which the one-argument overload
 * does.
 */
#include "shell/settings_folder.h"

#include "platform/user_config_folder.h"
#include "platform/writable_folder.h"

namespace yaro {

std::string SettingsFolder(const std::string& exeDir, bool programFolderWritable,
                           const std::filesystem::path& configFolder) {
  if (programFolderWritable || configFolder.empty()) {
    return exeDir;
  }
  // Appending an empty path adds the separator: "/home/a/cfg" becomes "/home/a/cfg/".
  return (configFolder / "").string();
}

std::string SettingsFolder(const std::string& exeDir) {
  return SettingsFolder(exeDir, IsWritableFolder(exeDir), UserConfigFolder());
}

}  // namespace yaro
