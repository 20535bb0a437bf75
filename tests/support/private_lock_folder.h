// A lock folder of the test's own, the only one that the serial port consults while the object
// lives (YARO_LOCK_FOLDER, for the test and the programs it starts). The lock files of other
// programs on the machine, for a pseudo-terminal number that comes round again, stay out of the
// test's way, and the test's own stay out of theirs.
#pragma once

#include <algorithm>
#include <string>

#include "support/scoped_variable.h"
#include "support/temp_folder.h"

namespace yaro::testing {

class PrivateLockFolder {
 public:
  PrivateLockFolder() : variable_("YARO_LOCK_FOLDER", folder_.path().string()) {}

  std::string path() const { return folder_.path().string(); }

  // Where a lock file for the device goes: "LCK.." and the path without "/dev/", its slashes
  // turned into underscores, as the UUCP programs name it.
  std::string LockFile(const std::string& device) const {
    std::string name = device.substr(std::string("/dev/").size());
    std::replace(name.begin(), name.end(), '/', '_');
    return folder_.File("LCK.." + name);
  }

 private:
  TempFolder folder_;
  ScopedVariable variable_;
};

}  // namespace yaro::testing
