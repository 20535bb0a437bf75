// Where YARO.CFG lies: beside the program while its folder may be written (a copy carried
// around keeps its settings with it), otherwise, once installed into a folder such as /usr/bin,
// in the user's configuration folder.
#pragma once

#include <string>
#include <string_view>

namespace yaro {

// exeDir when programFolderWritable, otherwise UserConfigFolder(xdgConfigHome, home). exeDir
// also when there is no configuration folder: the save then fails there with its reason. The
// folder ends with the separator, as exeDir does.
std::string SettingsFolder(const std::string& exeDir, bool programFolderWritable,
                           std::string_view xdgConfigHome, std::string_view home);

// The same for this thread, the program's folder and the environment now.
std::string SettingsFolder(const std::string& exeDir);

}  // namespace yaro
