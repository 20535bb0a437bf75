/*
 * Hands out the version string that the build defines as a macro.
 */
#include "program_version/program_version.h"

namespace yaro {

std::string ProgramVersion() {
  return YARO_PROGRAM_VERSION;
}

}  // namespace yaro
