// diver-archive FOLDER: writes the archive of a diver's fifteen years (diver_archive.h) into
// FOLDER/yaro/archive and prints how many dives its history lists, for benchmarks outside C++
// (the page's Tauchbuch in Chromium).
#include <cstdio>
#include <exception>
#include <filesystem>

#include "diver_archive.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: diver-archive ORDNER\n");
    return 2;
  }
  try {
    const std::filesystem::path archive = std::filesystem::path(argv[1]) / "yaro" / "archive";
    std::printf("%zu\n", yaro::bench::BuildDiverArchive(archive));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "diver-archive: %s\n", error.what());
    return 1;
  }
  return 0;
}
