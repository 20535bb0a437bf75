// The committed sample image as a file, where the build tells the tests the sources are.
#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace yaro::testing {

inline std::string SampleImagePath() {
  const char* source = std::getenv("YARO_SOURCE_DIR");
  if (source == nullptr) {
    throw std::runtime_error("YARO_SOURCE_DIR is not set");
  }
  return std::string(source) + "/tools/sample/sample.img";
}

}  // namespace yaro::testing
