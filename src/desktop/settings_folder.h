// Where YARO.CFG lies. An installed program (cmake --install, the Debian package) keeps it in the
// user's configuration folder, whoever runs it, root too: the installation puts a file beside it
// that says so. A program run from its build folder or copied into a folder of the user's keeps
// it beside itself, or in the configuration folder when its folder may not be written.
#pragma once

#include <filesystem>
#include <string>

namespace yaro {

// The file that the installation puts into the installed tree, found from the program's folder.
std::filesystem::path InstallationMark(const std::filesystem::path& exeDir);

// The configuration folder (UserConfigFolder) when installed or when the program's folder may not
// be written, otherwise exeDir. exeDir also when there is no configuration folder (empty): the
// save then fails there with its reason. The folder ends with the separator, as exeDir does.
std::string SettingsFolder(const std::string& exeDir, bool installed, bool programFolderWritable,
                           const std::filesystem::path& configFolder);

// The same for this program's folder, the installation mark there, and the environment now.
std::string SettingsFolder(const std::string& exeDir);

}  // namespace yaro
