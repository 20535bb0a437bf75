// How much CPU yaro-cli download uses while it waits for a dive computer that stays silent: it
// must sleep until a byte arrives, not poll. Runs the program against a pseudo-terminal nobody
// writes to, cancels it with Ctrl+C the given seconds after it asked for the transfer and reports
// its user and system time, start-up included. A run cancelled after 0.1 s gives the start-up.
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "seconds.h"
#include "silent_terminal.h"
#include "summary.h"
#include "support/child_process.h"

namespace {

using yaro::bench::Clock;
using yaro::testing::ChildProcess;
using yaro::testing::ProcessResult;
using yaro::testing::Stream;
using yaro::testing::WithStreams;

constexpr double kGoalSeconds = 0.05;
constexpr int kCancelledExitCode = 130;
constexpr const char* kPrompt = "Datenübertragung am Aladin starten!";
// The start-up run cancels a little after the prompt, once the reception loop is waiting.
constexpr double kStartUpSeconds = 0.1;

struct Cpu {
  double user = 0;
  double system = 0;
  double Total() const { return user + system; }
};

std::optional<Cpu> OneRun(const std::string& cli, double seconds,
                          const std::filesystem::path& folder) {
  const yaro::bench::SilentTerminal terminal;
  const std::string log = (folder / "bench.log").string();
  ChildProcess download(cli, {"download", "--port", terminal.Device(), "--log", log},
                        WithStreams(Stream::DevNull(), Stream::DevNull(), Stream::Pipe()));
  if (!download.ErrLineWith(kPrompt, Clock::now() + std::chrono::seconds(30))) {
    std::fprintf(stderr, "yaro-cli download wartet nicht auf das Gerät\n");
    return std::nullopt;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  download.Signal(SIGINT);  // the cancel button
  const ProcessResult ended = download.Finish(Clock::time_point::max());
  if (ended.exitCode != kCancelledExitCode) {
    std::fprintf(stderr, "yaro-cli download endet mit %d statt %d\n", ended.exitCode,
                 kCancelledExitCode);
    return std::nullopt;
  }
  return Cpu{yaro::bench::Seconds(ended.usage.ru_utime),
             yaro::bench::Seconds(ended.usage.ru_stime)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "Aufruf: reception-idle-bench YARO-CLI [SEKUNDEN] [LÄUFE]\n");
    return 2;
  }
  const std::string cli = argv[1];
  const double seconds = argc >= 3 ? std::atof(argv[2]) : 10.0;
  const int runs = argc == 4 ? std::atoi(argv[3]) : 1;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("yaro-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);

  std::vector<double> waiting;
  std::vector<double> startUp;
  bool ran = true;
  for (int i = 1; i <= runs && ran; ++i) {
    const std::optional<Cpu> idle = OneRun(cli, seconds, folder);
    const std::optional<Cpu> atOnce = OneRun(cli, kStartUpSeconds, folder);
    ran = idle && atOnce;
    if (ran) {
      std::printf("yaro-cli download, %.0f s an einem stillen Pseudo-Terminal:\n", seconds);
      std::printf("  CPU %.3f s (user %.3f s, sys %.3f s), nach 0.1 s abgebrochen %.3f s\n",
                  idle->Total(), idle->user, idle->system, atOnce->Total());
      waiting.push_back(idle->Total());
      startUp.push_back(atOnce->Total());
    }
  }
  std::filesystem::remove_all(folder);
  if (!ran) {
    return 1;
  }

  const yaro::bench::Goal goal{"< 0.05", [](double cpu) { return cpu < kGoalSeconds; }};
  const yaro::bench::Summary summary = yaro::bench::Summarize(waiting);
  char figure[160];
  std::snprintf(figure, sizeof figure,
                "CPU of yaro-cli download waiting %.0f s for the device, start-up included, s",
                seconds);
  yaro::bench::PrintResult(figure, summary, "%.3f", &goal);
  yaro::bench::PrintResult(
      "CPU of yaro-cli download cancelled 0.1 s after it asks for the transfer, s",
      yaro::bench::Summarize(startUp), "%.3f");
  return Met(summary, goal) ? 0 : 1;
}
