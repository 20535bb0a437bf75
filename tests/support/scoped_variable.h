// An environment variable set for a test and restored afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace yaro::testing {

// Saves the variable's former value and overwrites it until destruction, so objects for the same
// name must end in reverse order.
class ScopedVariable {
 public:
  ScopedVariable(std::string name, const std::string& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) {
      // Copied into a string, since setenv may invalidate the pointer from getenv.
      old_ = old;
    }
    ::setenv(name_.c_str(), value.c_str(), 1);
  }
  ~ScopedVariable() {
    // A variable that was set but empty comes back empty, not unset.
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace yaro::testing
