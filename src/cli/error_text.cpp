#include "cli/error_text.h"

namespace yaro::cli {

std::string ErrorText(const std::exception& error) {
  return error.what();
}

std::string ErrorText(const std::string& text) {
  return text;
}

}  // namespace yaro::cli
