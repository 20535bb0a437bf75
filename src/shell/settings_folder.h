// Where YARO.CFG lies: beside the program while its folder may be written (a copy carried
// around keeps its settings with it), otherwise, once installed into a folder such as /usr/bin,
// in the user's configuration folder.
#pragma once

#include <filesystem>
#include <string>

namespace yaro {

// exeDir when programFolderWritable, otherwise the configuration folder (UserConfigFolder).
// exeDir also when there is none (empty): the save then fails there with its reason. The folder
// ends with the separator, as exeDir does.
std::string SettingsFolder(const std::string& exeDir, bool programFolderWritable,
                           const std::filesystem::path& configFolder);

// The same for this thread, the program's folder and the environment now.
std::string SettingsFolder(const std::string& exeDir);

}  // namespace yaro
