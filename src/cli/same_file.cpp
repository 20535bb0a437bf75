#include "cli/same_file.h"

#include <filesystem>
#include <system_error>

namespace yaro::cli {

namespace {

// Made absolute first: of a relative path whose file does not exist yet, weakly_canonical keeps
// the text as given, so "a.log" and "./a.log" would look like two files.
std::filesystem::path Resolved(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) {
    return std::filesystem::path(path).lexically_normal();
  }
  std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
  if (error) {
    // A folder on the way that may not be searched: the text alone has to decide.
    resolved = absolute.lexically_normal();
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
