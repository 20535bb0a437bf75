// The desktop's Tauchbuch window opening on a diver's fifteen years: the archive of the history
// bench (1,000 downloads, 3,000 distinct dives) in a temporary XDG_DATA_HOME, and desktop-driver
// triggering "Optionen" → "Tauchbuch…" on the offscreen platform. The figure runs from the
// trigger to the end of the window's first paint, its list whole.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "diver_archive.h"
#include "seconds.h"
#include "summary.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

using yaro::bench::Clock;
using yaro::testing::ChildProcess;
using yaro::testing::Stream;
using yaro::testing::WithStreams;

constexpr double kGoalMilliseconds = 500;
constexpr auto kRunLimit = std::chrono::seconds(90);

struct Opening {
  double milliseconds = 0;
  std::size_t lines = 0;
  bool leftOut = false;
};

// One run of desktop-driver in a program folder of its own: a logbook path saved, so that no
// disclaimer comes first.
std::optional<Opening> OpenLogbook(const std::string& driverPath,
                                   const std::vector<std::string>& environment) {
  const yaro::testing::TempFolder folder;
  std::ofstream(folder.path() / "YARO.CFG", std::ios::binary)
      << (folder.path() / "bench.log").string() << "\r\n\r\n1\r\n";
  ChildProcess driver(
      driverPath, {"logbook", folder.path().string()},
      WithStreams(Stream::DevNull(), Stream::Pipe(), Stream::DevNull(), environment));
  std::optional<Opening> opening;
  while (std::optional<std::string> line = driver.OutLine(Clock::now() + kRunLimit)) {
    std::istringstream fields(*line);
    std::string word;
    Opening read;
    int leftOut = 0;
    if (fields >> word >> read.milliseconds >> read.lines >> leftOut && word == "LOGBOOK") {
      read.leftOut = leftOut != 0;
      opening = read;
      break;
    }
  }
  if (driver.Finish(Clock::time_point::max()).exitCode != 0 || !opening) {
    std::fprintf(stderr, "desktop-driver öffnet das Tauchbuch nicht\n");
    return std::nullopt;
  }
  return opening;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: logbook-window-bench DESKTOP-DRIVER RUNS\n");
    return 2;
  }
  const std::string driver = argv[1];
  const int runs = std::atoi(argv[2]);
  const yaro::bench::DiverDataHome home;
  const std::size_t dives = home.dives;
  const std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen", home.Variable()};

  std::vector<double> milliseconds;
  for (int run = 1; run <= runs; ++run) {
    const std::optional<Opening> opening = OpenLogbook(driver, environment);
    if (!opening) {
      return 1;
    }
    // A figure counts only for a window that lists every dive and leaves nothing out.
    if (opening->lines != dives || opening->leftOut) {
      std::fprintf(stderr, "Das Tauchbuch zeigt %zu Zeilen von %zu%s\n", opening->lines, dives,
                   opening->leftOut ? " und lässt etwas aus" : "");
      return 1;
    }
    std::printf("Lauf %d: %.1f ms bis zum Tauchbuch mit %zu Tauchgängen\n", run,
                opening->milliseconds, opening->lines);
    milliseconds.push_back(opening->milliseconds);
  }
  const yaro::bench::Goal goal{"< 500 ms", [](double value) { return value < kGoalMilliseconds; }};
  const yaro::bench::Summary time = yaro::bench::Summarize(milliseconds);
  yaro::bench::PrintResult(
      "Tauchbuch window of 1,000 downloads, 3,000 dives: menu entry to the window painted with "
      "every line (offscreen), ms",
      time, "%.1f", &goal);
  return yaro::bench::Met(time, goal) ? 0 : 1;
}
