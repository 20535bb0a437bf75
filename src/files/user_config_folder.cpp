/*
 * Works out the user's folders from the environment, with the user database behind it. Nothing is
 * created or checked for existence; a failed lookup travels on as an empty path, which is not
 * absolute and so ends in an empty result.
 */
#include "files/user_config_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace yaro {

namespace {

constexpr const char* kFolderName = "yaro";

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view{} : std::string_view{value};
}

}  // namespace

std::string UserHomeFolder() {
  const std::string_view home = Variable("HOME");
  if (std::filesystem::path(home).is_absolute()) {
    return std::string(home);
  }
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives 0 with found left null, so both are tested.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr) {
    return {};
  }
  // pw_dir points into buffer; the returned std::string copies it before buffer is destroyed.
  return found->pw_dir;
}

std::filesystem::path UserConfigFolder(std::string_view xdgConfigHome, std::string_view home) {
  const std::filesystem::path configHome(xdgConfigHome);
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
  return UserConfigFolder(Variable("XDG_CONFIG_HOME"), UserHomeFolder());
}

}  // namespace yaro
