/*
 * Finds the user's configuration folder from the environment, or returns an empty path when
 * neither variable helps. With HOME=/home/a and no XDG_CONFIG_HOME it is /home/a/.config/yaro.
 */
#include "platform/user_config_folder.h"

#include <cstdlib>

namespace yaro {

namespace {

constexpr const char* kFolderName = "yaro";

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view{} : std::string_view{value};
}

}  // namespace

std::filesystem::path UserConfigFolder(std::string_view xdgConfigHome, std::string_view home) {
  const std::filesystem::path configHome(xdgConfigHome);
  // An unset variable arrives as an empty path, which is not absolute; a relative value is passed
  // over likewise.
  if (configHome.is_absolute()) {
    return configHome / kFolderName;
  }
  const std::filesystem::path homeFolder(home);
  if (homeFolder.is_absolute()) {
    return homeFolder / ".config" / kFolderName;
  }
  return {};
}

std::filesystem::path UserConfigFolder() {
  return UserConfigFolder(Variable("XDG_CONFIG_HOME"), Variable("HOME"));
}

}  // namespace yaro
