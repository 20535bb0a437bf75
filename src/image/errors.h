// The base of YARO's errors: each carries a German message that is shown to the user as it is.
// Each layer keeps its own kinds beside the code that throws them.
#pragma once

#include <stdexcept>
#include <string>

namespace yaro {

class YaroError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace yaro
