#include "cli/same_file.h"

#include <filesystem>
#include <system_error>

namespace yaro::cli {

namespace {

std::filesystem::path Resolved(const std::string& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  if (error) {
    // A folder on the way that may not be searched: the text alone has to decide.
    resolved = std::filesystem::absolute(path, error).lexically_normal();
  }
  return resolved;
}

}  // namespace

bool NameTheSameFile(const std::string& first, const std::string& second) {
  std::error_code error;
  if (std::filesystem::equivalent(first, second, error)) {
    return true;
  }
  return Resolved(first) == Resolved(second);
}

}  // namespace yaro::cli
