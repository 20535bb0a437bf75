// The core's work after the last byte as WebAssembly against the same work natively, in one run:
// `wasm-against-native-bench NATIVE NODE WASM_JS RUNS ITERATIONS` starts core-work-bench natively
// and under node by turns, RUNS times each, and prints each image's times and their ratio.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "summary.h"

namespace {

using Times = std::map<std::string, double>;  // microseconds per work, by image

// The times one run of command printed; empty when it failed.
Times RunOnce(const std::string& command) {
  Times times;
  const std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
  if (!output) {
    return times;
  }
  char name[32];
  double microseconds = 0;
  while (std::fscanf(output.get(), "%31s %lf", name, &microseconds) == 2) {
    times[name] = microseconds;
  }
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr,
                 "Aufruf: wasm-against-native-bench NATIVE NODE WASM_JS LÄUFE ITERATIONEN\n");
    return 2;
  }
  const std::string iterations = argv[5];
  const std::string native = std::string(argv[1]) + " " + iterations;
  const std::string wasm = std::string(argv[2]) + " " + argv[3] + " " + iterations;
  const int runs = std::atoi(argv[4]);

  std::map<std::string, std::vector<double>> nativeTimes, wasmTimes, ratios;
  for (int run = 0; run < runs; ++run) {
    const Times n = RunOnce(native);
    const Times w = RunOnce(wasm);
    for (const char* image : {"sample", "full"}) {
      if (!n.contains(image) || !w.contains(image)) {
        std::fprintf(stderr, "%s: keine Messung in Lauf %d\n", image, run + 1);
        return 1;
      }
      nativeTimes[image].push_back(n.at(image));
      wasmTimes[image].push_back(w.at(image));
      ratios[image].push_back(w.at(image) / n.at(image));
    }
  }

  const yaro::bench::Goal goal{"<= 2", [](double ratio) { return ratio <= 2.0; }};
  bool allMet = true;
  const std::pair<const char*, const char*> figures[] = {
      {"sample", "sample image (8 dives, 4 profiles)"},
      {"full", "full image (37 dives, 37 profiles)"}};
  for (const auto& [image, caption] : figures) {
    const yaro::bench::Summary ratio = yaro::bench::Summarize(ratios[image]);
    allMet = allMet && Met(ratio, goal);
    const std::string figure = std::string("Work after the last byte, ") + caption;
    yaro::bench::PrintResult(figure + ", WebAssembly (node) / native", ratio, "%.2f", &goal);
    yaro::bench::PrintResult(figure + ", WebAssembly (node), µs",
                             yaro::bench::Summarize(wasmTimes[image]), "%.1f");
    yaro::bench::PrintResult(figure + ", native, µs", yaro::bench::Summarize(nativeTimes[image]),
                             "%.1f");
  }
  return allMet ? 0 : 1;
}
