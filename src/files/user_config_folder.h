// The user's own folder for YARO's files, by the XDG rules: $XDG_CONFIG_HOME/yaro, by default
// ~/.config/yaro. It holds the settings when the program's folder may not be written, and COM
// links beside those of the program's folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace yaro {

// HOME, or the user database's home folder when HOME is unset or not absolute, as in a program
// started with a cleared environment: an installed program has no other place for its files.
std::string UserHomeFolder();

// xdgConfigHome/yaro, or home/.config/yaro when xdgConfigHome is empty or not absolute (the XDG
// rules say to ignore such a value); empty when home is not absolute either. An unset variable
// is passed as empty.
std::filesystem::path UserConfigFolder(std::string_view xdgConfigHome, std::string_view home);

// The same from XDG_CONFIG_HOME and HOME, or the user database's home folder without HOME.
std::filesystem::path UserConfigFolder();

}  // namespace yaro
