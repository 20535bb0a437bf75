// make-sample-image OUT: writes the sample memory image, 2051 bytes as stored after reception.
#include <fstream>
#include <iostream>

#include "sample_image_builder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Aufruf: make-sample-image AUSGABE\n";
    return 2;
  }
  const auto image = yaro::sample::BuildSampleImage();
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.data()),
            static_cast<std::streamsize>(image.size()));
  out.close();
  if (!out) {
    std::cerr << "make-sample-image: " << argv[1] << " kann nicht geschrieben werden\n";
    return 1;
  }
  return 0;
}
