// Stands in for the logbook program: writes the arguments it was started with, each ended by a
// NUL byte, to a file beside itself named after it with ".args" added. The file appears whole.
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  const std::string target = std::string(argv[0]) + ".args";
  const std::string partial = target + ".partial";
  {
    std::ofstream out(partial, std::ios::binary);
    for (int i = 1; i < argc; ++i) {
      out << argv[i] << '\0';
    }
    if (!out) {
      return 1;
    }
  }
  return std::rename(partial.c_str(), target.c_str()) == 0 ? 0 : 1;
}
