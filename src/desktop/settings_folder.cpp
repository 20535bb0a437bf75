/*
 * Chooses the settings folder in two steps: one overload gathers the facts from the file system,
 * the other decides from its arguments alone.
 */
#include "desktop/settings_folder.h"

#include "files/user_config_folder.h"
#include "files/writable_folder.h"

namespace yaro {

std::filesystem::path InstallationMark(const std::filesystem::path& exeDir) {
  return (exeDir / YARO_INSTALLATION_MARK).lexically_normal();
}

std::string SettingsFolder(const std::string& exeDir, bool installed, bool programFolderWritable,
                           const std::filesystem::path& configFolder) {
  if ((programFolderWritable && !installed) || configFolder.empty()) {
    return exeDir;
  }
  // Appending an empty path adds the separator: /a/b becomes /a/b/.
  return (configFolder / "").string();
}

std::string SettingsFolder(const std::string& exeDir) {
  std::error_code ignored;
  // With the error code, a mark that cannot be examined counts as absent instead of throwing.
  const bool installed = std::filesystem::is_regular_file(InstallationMark(exeDir), ignored);
  return SettingsFolder(exeDir, installed, IsWritableFolder(exeDir), UserConfigFolder());
}

}  // namespace yaro
