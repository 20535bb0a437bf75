#include "settings/uddf_path.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace yaro {

namespace {

constexpr std::string_view kLogExtension = ".log";

// A file dialog on Windows hands back "TRIP.LOG" as readily as "trip.log".
bool EndsWithLogExtension(std::string_view path) {
  if (path.size() < kLogExtension.size()) {
    return false;
  }
  const std::string_view end = path.substr(path.size() - kLogExtension.size());
  return std::equal(end.begin(), end.end(), kLogExtension.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

}  // namespace

std::string UddfPathBeside(const std::string& logFilePath) {
  std::string path = logFilePath;
  if (EndsWithLogExtension(path)) {
    path.resize(path.size() - kLogExtension.size());
  }
  return path + ".uddf";
}

}  // namespace yaro
