/*
 * Derives the UDDF file's path from the logbook's and recognises UDDF files, both through one
 * comparison of the path's end that ignores case.
 */
#include "settings/uddf_path.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace yaro {

namespace {

constexpr std::string_view kLogExtension = ".log";
constexpr std::string_view kUddfExtension = ".uddf";

// A file dialog on Windows hands back "TRIP.LOG" as readily as "trip.log".
bool EndsWithExtension(std::string_view path, std::string_view extension) {
  if (path.size() < extension.size()) {
    return false;
  }
  const std::string_view end = path.substr(path.size() - extension.size());
  // Only the path's character is lowered, so the extension passed in must be lower case already.
  return std::equal(end.begin(), end.end(), extension.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

}  // namespace

std::string UddfPathBeside(const std::string& logFilePath) {
  std::string path = logFilePath;
  // "TRIP.LOG" becomes "TRIP.uddf", but "trip.txt" becomes "trip.txt.uddf".
  if (EndsWithExtension(path, kLogExtension)) {
    path.resize(path.size() - kLogExtension.size());
  }
  return path + std::string(kUddfExtension);
}

bool IsUddfFileName(const std::string& path) {
  return EndsWithExtension(path, kUddfExtension);
}

}  // namespace yaro
